#include "Autopilot.h"

#include "core/Engine.h"
#include "core/Probes.h"

const std::string& Autopilot::phase() const {
    static const std::string idle = "idle";
    if (onScreens_) return screens_.phase();
    return plan_ ? plan_->phase() : idle;
}

void Autopilot::Drive() {
    using Stick = Flight::Stick;
    auto h = Flight::FindHelicopter();
    const nlohmann::json probes = sky::Probes::Collect();
    const std::string mode = probes.contains("mode") && probes["mode"].is_string() ? probes["mode"].get<std::string>() : "";
    screens_.SetMode(mode);
    onScreens_ = screens_.Drive(h.has_value());
    if (onScreens_) {
        if (flight_.held() != Stick::None) flight_.Press(Stick::None);
        return;
    }
    if (h && h->object != flying_.get()) {
        // A new mission (or the same one restarted): plan it from the start, as its briefing said.
        flying_ = sky::Ref<sky::GameObject>(h->object);
        plan_ = MissionPlan::ForMode(mode);
        flight_.Reset();
        idleFrames_ = 0;
    }
    if (!h || !plan_) {
        flight_.Press(Stick::None);
        return;
    }
    if (plan_->Finished()) {
        flight_.Press(Stick::None);
        // Home with nothing left to fly and the mission still going: a goal this pilot cannot
        // reach. A player would leave it from the pause screen.
        if (++idleFrames_ == kGiveUpFrames) screens_.GiveUp();
        return;
    }
    plan_->Step(*h, flight_);
}

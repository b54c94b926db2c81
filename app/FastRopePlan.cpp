#include "FastRopePlan.h"

#include <algorithm>
#include <cmath>

#include "HookFlight.h"
#include "ZoneSight.h"
#include "core/Engine.h"
#include "game/cargo/CargoCollector.h"

namespace {

constexpr float kTravel = 5.0f;
constexpr float kCreep = 1.5f;
constexpr float kPickupReach = 0.6f;  // rope ends this far over the troops' feet
constexpr float kDipDepth = 3.0f;     // and this far into a zone's box
constexpr int kCapacity = 4;
constexpr int kBoardedFrames = 360;  // nobody more has taken a rope for this long
constexpr int kDownFrames = 300;     // nobody more has let go for this long

}  // namespace

void FastRopePlan::Enter(const char* phase) {
    phase_ = phase;
    frames_ = 0;
    unchanged_ = 0;
}

float FastRopePlan::RopeBelow(const Flight::Heli& h) {
    float lowest = h.position.y;
    bool any = false;
    for (const sky::CargoCollector* end : sky::Engine::Instance().FindObjectsOfType<sky::CargoCollector>()) {
        lowest = std::min(lowest, end->gameObject().position().y);
        any = true;
    }
    // Smoothed: the ends swing while the helicopter moves.
    if (any) ropeBelow_ += (h.position.y - lowest - ropeBelow_) * 0.05f;
    return ropeBelow_;
}

void FastRopePlan::Step(const Flight::Heli& h, Flight& flight) {
    ++frames_;
    const int onBoard = Flight::Counter("onHeli");
    unchanged_ = onBoard == carried_ ? unchanged_ + 1 : 0;
    carried_ = onBoard;
    const float below = RopeBelow(h);
    sky::Engine& e = sky::Engine::Instance();

    if (phase_ == "landed at base") return flight.Press(Flight::Stick::None);
    if (phase_ == "choose") {
        std::vector<sky::GameObject*> waiting;
        for (sky::GameObject* s : e.FindAllWithTag("Soldier"))
            if (s->activeInHierarchy()) waiting.push_back(s);
        const std::vector<sky::GameObject*> lit = ZoneSight::Lit();
        sky::GameObject* troop = ZoneSight::Nearest(waiting, h.position.x);
        if (onBoard > 0 && (onBoard >= kCapacity || !troop) && !lit.empty()) {
            target_ = sky::Ref<sky::GameObject>(ZoneSight::Nearest(lit, h.position.x));
            Enter("to zone");
        } else if (troop && onBoard < kCapacity) {
            target_ = sky::Ref<sky::GameObject>(troop);
            Enter("to troops");
        } else {
            Enter("home");
        }
    }
    if (phase_ == "home") {
        sky::GameObject* base = e.FindWithTag("BaseZone");
        if (!base) return flight.Press(Flight::Stick::None);
        if (flight.FlyAndLand(h, base->position().x)) Enter("landed at base");
        return;
    }
    sky::GameObject* target = target_.get();
    if (!target) return Enter("choose");
    const float x = target->position().x;
    const float cruise = HookFlight::Cruise(h, x, below);
    if (phase_ == "to troops" || phase_ == "to zone") {
        if (HookFlight::HoldAt(h, flight, x, cruise, std::abs(x - h.position.x) > 12.0f ? kTravel : kCreep))
            Enter(phase_ == "to troops" ? "boarding" : "dipping");
        return;
    }
    if (phase_ == "boarding") {
        // Troops run in under the helicopter and take the rope ends hanging by them.
        const float feet = Flight::GroundAt(x).value_or(target->position().y);
        HookFlight::HoldAt(h, flight, x, feet + kPickupReach + below, kCreep);
        if (onBoard >= kCapacity || (onBoard > 0 && unchanged_ > kBoardedFrames) || frames_ > 60 * 60) Enter("choose");
        return;
    }
    // Dipping: hold the rope ends inside the zone's box until its troops are down.
    const ZoneSight::Span span = ZoneSight::Height(*target);
    HookFlight::HoldAt(h, flight, x, span.floor + std::min(kDipDepth, (span.top - span.floor) * 0.4f) + below, kCreep);
    if (onBoard == 0 || unchanged_ > kDownFrames) Enter("choose");
}

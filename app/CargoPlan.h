#pragma once
#include <string>

#include "MissionPlan.h"
#include "core/Ref.h"

namespace sky {
class GameObject;
}

// Crates on the hook: hover over a waiting crate, lower the hook onto its lid, lift it clear,
// carry it slowly to a zone it is bound for (the zones the radar lights up), lower it in, and
// when none is left, land at base.
class CargoPlan : public MissionPlan {
public:
    void Step(const Flight::Heli& h, Flight& flight) override;
    bool Finished() const override { return phase_ == "landed at base"; }
    const std::string& phase() const override { return phase_; }

private:
    void Choose(const Flight::Heli& h);
    sky::GameObject* Zone(const Flight::Heli& h) const;
    void Enter(const char* phase);

    std::string phase_ = "choose";
    sky::Ref<sky::GameObject> crate_;
    sky::Ref<sky::GameObject> zone_;
    float hookBelow_ = 5.8f;  // how far the free hook hangs under the helicopter
    float loadBelow_ = 8.0f;  // and the bottom of a hooked crate
    float lower_ = 0.0f;      // how much lower than planned the pilot has gone, when it did not reach
    int frames_ = 0;          // in this phase
};

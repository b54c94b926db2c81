#pragma once
#include <string>

#include "MissionPlan.h"
#include "core/Ref.h"

namespace sky {
class GameObject;
}

// Rope teams: hover over waiting troops with the two rope ends just off the ground until the
// ropes are full, carry them to a zone that lights up for them, hover with the rope ends dipped
// into it until they are down, and land at base when none are left.
class FastRopePlan : public MissionPlan {
public:
    void Step(const Flight::Heli& h, Flight& flight) override;
    bool Finished() const override { return phase_ == "landed at base"; }
    const std::string& phase() const override { return phase_; }

private:
    void Enter(const char* phase);
    // How far under the helicopter the lower rope end hangs now.
    float RopeBelow(const Flight::Heli& h);

    std::string phase_ = "choose";
    sky::Ref<sky::GameObject> target_;  // the troop or the zone flown to
    float ropeBelow_ = 6.0f;
    int carried_ = 0;
    int frames_ = 0;     // in this phase
    int unchanged_ = 0;  // frames without anyone getting on or off
};

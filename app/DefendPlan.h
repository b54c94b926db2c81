#pragma once
#include <string>

#include "CombatPlan.h"

// A town to hold: meet each assault on its way in, wait on the town's far side between them,
// and land at base once no attacker has come for a while.
class DefendPlan : public MissionPlan {
public:
    DefendPlan() : fight_({"Jeep", "Tank", "Convoy"}) {}
    void Step(const Flight::Heli& h, Flight& flight) override;
    bool Finished() const override { return phase_ == "landed at base"; }
    const std::string& phase() const override { return fighting_ ? fight_.phase() : phase_; }

private:
    CombatPlan fight_;
    bool fighting_ = false;
    std::string phase_ = "idle";
    int quietFrames_ = 0;
};

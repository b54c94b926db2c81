#pragma once
#include <string>
#include <vector>

#include "CombatPlan.h"

namespace sky {
class GameObject;
}

// A friendly column to bring through: fly just ahead of its lead truck and fight whatever waits
// on the road before it; once every truck has arrived, land at base.
class EscortPlan : public MissionPlan {
public:
    EscortPlan() : fight_({"Jeep", "Tank", "Convoy"}) {}
    void Step(const Flight::Heli& h, Flight& flight) override;
    bool Finished() const override { return phase_ == "landed at base"; }
    const std::string& phase() const override { return fighting_ ? fight_.phase() : phase_; }

private:
    static std::vector<sky::GameObject*> Column(const Flight::Heli& h);

    CombatPlan fight_;
    bool fighting_ = false;
    std::string phase_ = "idle";
    int frames_ = 0;
};

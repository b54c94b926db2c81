#pragma once
#include <string>

#include "CombatPlan.h"
#include "RescuePlan.h"

// Capture trucks: stop each column before it carries its captives off, then fly the freed
// home as in a rescue. A new column on the road comes first again.
class ConvoyPlan : public MissionPlan {
public:
    ConvoyPlan() : fight_({"Convoy", "Jeep", "Tank"}) {}
    void Step(const Flight::Heli& h, Flight& flight) override;
    bool Finished() const override { return !fighting_ && rescue_.Finished(); }
    const std::string& phase() const override { return fighting_ ? fight_.phase() : rescue_.phase(); }

private:
    CombatPlan fight_;
    RescuePlan rescue_;
    bool fighting_ = false;
};

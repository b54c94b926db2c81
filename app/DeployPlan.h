#pragma once
#include "RescuePlan.h"

// Troops out to their drop zones: board them at base like any waiting soldiers, then land in
// each zone that lights up for those aboard, and end at base once all are out.
class DeployPlan : public RescuePlan {
protected:
    std::vector<sky::GameObject*> Zones() const override;
};

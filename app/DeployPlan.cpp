/*
 * Offers the lit zones, or RescuePlan's own when none is lit.
 */
#include "DeployPlan.h"

#include "ZoneSight.h"

std::vector<sky::GameObject*> DeployPlan::Zones() const {
    std::vector<sky::GameObject*> lit = ZoneSight::Lit();
    return lit.empty() ? RescuePlan::Zones() : lit;
}

#include "MissionPlan.h"

#include "CombatPlan.h"
#include "ConvoyPlan.h"
#include "RescuePlan.h"

std::unique_ptr<MissionPlan> MissionPlan::ForMode(const std::string& mode) {
    if (mode == "SearchAndDestroy") return std::make_unique<CombatPlan>();
    if (mode == "Convoj") return std::make_unique<ConvoyPlan>();
    return std::make_unique<RescuePlan>();
}

#include "MissionPlan.h"

#include "CombatPlan.h"
#include "RescuePlan.h"

std::unique_ptr<MissionPlan> MissionPlan::ForMode(const std::string& mode) {
    if (mode == "SearchAndDestroy") return std::make_unique<CombatPlan>();
    return std::make_unique<RescuePlan>();
}

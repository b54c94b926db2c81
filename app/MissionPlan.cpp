#include "MissionPlan.h"

#include "RescuePlan.h"

std::unique_ptr<MissionPlan> MissionPlan::ForMode(const std::string& /*mode*/) {
    return std::make_unique<RescuePlan>();
}

#include "MissionPlan.h"

#include "CargoPlan.h"
#include "RescuePlan.h"

std::unique_ptr<MissionPlan> MissionPlan::ForMode(const std::string& mode) {
    if (mode == "Cargo") return std::make_unique<CargoPlan>();
    return std::make_unique<RescuePlan>();
}

/*
 * Maps a mission's mode string to a newly made plan, which the caller owns through the returned
 * pointer.
 */
#include "MissionPlan.h"

#include "CargoPlan.h"
#include "CombatPlan.h"
#include "ConvoyPlan.h"
#include "DeployPlan.h"
#include "EscortPlan.h"
#include "FastRopePlan.h"
#include "RescuePlan.h"

std::unique_ptr<MissionPlan> MissionPlan::ForMode(const std::string& mode) {
    if (mode == "SearchAndDestroy") return std::make_unique<CombatPlan>();
    if (mode == "AttackSupply") return std::make_unique<CombatPlan>(std::vector<std::string>{"Convoy", "Jeep", "Tank"});
    if (mode == "Escort") return std::make_unique<EscortPlan>();
    if (mode == "Convoj") return std::make_unique<ConvoyPlan>();
    if (mode == "Cargo" || mode == "Build") return std::make_unique<CargoPlan>();
    if (mode == "Deploy") return std::make_unique<DeployPlan>();
    if (mode == "DeployFastRope") return std::make_unique<FastRopePlan>();
    // Matching is exact and case-sensitive; "Soldier", an empty string or an unknown mode falls
    // through to here, so the result is never null.
    return std::make_unique<RescuePlan>();
}

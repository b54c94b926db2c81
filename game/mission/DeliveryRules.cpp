/*
 * Runs the missions that carry soldiers or crates, with mode() choosing the tag to collect, the
 * load limit and the test for completion. ApplyLateRule offers success at base once that test
 * holds, and ShowProgress points the radar at what to do next.
 */
#include "game/mission/DeliveryRules.h"

#include "core/GameObject.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionRadar.h"

namespace sky {

void DeliveryRules::FindObjectives(GameManager& gm) { FindTagged(gm, mode() == Mode::Cargo ? "Cargo" : "Soldier"); }

void DeliveryRules::SetGoalMaximum(GameManager& gm) { SetGoalMaxToDeliveries(gm); }

int DeliveryRules::OnBoardMaximum(const GameManager& gm) const {
    if (mode() == Mode::DeployFastRope) return 4;
    if (mode() == Mode::Cargo) return 1;
    return MissionRules::OnBoardMaximum(gm);
}

void DeliveryRules::ApplyLateRule(GameManager& gm) {
    if (IsComplete(gm)) SucceedInBaseZone(gm);
}

bool DeliveryRules::IsComplete(const GameManager& gm) const {
    // The tutorial's extra condition belongs to the soldier rule, not to deploying.
    const bool deploy = mode() == Mode::Deploy || mode() == Mode::DeployFastRope;
    return deploy ? AllDelivered(gm) : DeliveryGoalMet(gm);
}

void DeliveryRules::ShowProgress(const GameManager& gm, IMissionRadar& radar) const {
    const Helicopter* h = gm.helicopter.get();
    const int n = h ? h->NumberOfSoldiersAndCargoCarried() : 0;
    const int capacity = h ? h->NumberOfSoldiersOrCargoCapacity() : 0;
    const int count = gm.soldiers ? static_cast<int>(gm.soldiers->size()) : 0;
    radar.SetMode(eRadarMode::eRM_ShowTargets);
    // With 4 places and 6 soldiers, 1 saved and 4 aboard is a full load and shows the landing
    // zone, as does 4 saved and 2 aboard, when nobody is left to fetch. With 1 saved and 2 aboard
    // the radar alternates.
    if (n == capacity || n + gm.saved == count) radar.SetMode(eRadarMode::eRM_ShowLandingZone);
    else if (n > 0) radar.SetMode(eRadarMode::eRM_Alternating);
}

}  // namespace sky

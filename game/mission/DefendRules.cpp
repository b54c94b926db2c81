/*
 * Runs the mission in which defended buildings must outlast a series of enemy convoys. EnterPlay
 * starts the first convoy, and ApplyLateRule moves on to the next each time the current one dies,
 * until the last sets gm.missionComplete. The buildings' health drives both the HUD goal and the
 * failure test.
 */
#include "game/mission/DefendRules.h"

#include "core/GameObject.h"
#include "game/mission/GameManager.h"
#include "game/mission/IConvoy.h"
#include "game/mission/IDefendedTargets.h"
#include "game/mission/IMissionHud.h"

namespace sky {

void DefendRules::FindObjectives(GameManager& gm) {
    FindEnemyUnits(gm, false);
    FindDefendedTargets(gm);
    DeactivateEnemyConvoys(gm);
}

void DefendRules::SetGoalMaximum(GameManager& gm) {
    if (IMissionHud* hud = gm.Hud())
        hud->SetGoalMax(gm.DefendedTargets() ? static_cast<int>(gm.DefendedTargets()->GetHealth()) : 0);
}

void DefendRules::EnterPlay(GameManager& gm) {
    ActivateNextEnemyConvoy(gm);
    if (IMissionHud* hud = gm.Hud(); hud && gm.DefendedTargets())
        hud->SetGoalMax(static_cast<int>(gm.DefendedTargets()->GetFullHealth()));
}

void DefendRules::UpdateHud(GameManager& gm, IMissionHud& hud) {
    // The cast drops the fraction, so a health of 0.4 shows as 0 while ApplyLateRule still counts
    // the buildings as standing.
    if (const IDefendedTargets* t = gm.DefendedTargets()) hud.ShowGoal(static_cast<int>(t->GetHealth()));
}

void DefendRules::ApplyLateRule(GameManager& gm) {
    if (const IConvoy* c = gm.EnemyConvoy(gm.next_EnemyConvoy); c && !c->IsAlive()) {
        // With three convoys, indexes 0 and 1 lead to the next one; at index 2 the sum 3 is not
        // below 3 and the mission is complete.
        if (gm.next_EnemyConvoy + 1 < static_cast<int>(gm.enemiConvoys.size())) EnemyConvoyProgression(gm);
        else gm.missionComplete = true;
    }
    // Still checked after missionComplete is set, so buildings lost on the way to base fail the
    // mission.
    if (const IDefendedTargets* t = gm.DefendedTargets(); t && t->GetHealth() <= 0.0f)
        gm.Fail(eDeathType::FriendlyBuildingsDestroyed);
    if (gm.missionComplete) SucceedInBaseZone(gm);
}

bool DefendRules::IsComplete(const GameManager& gm) const { return gm.missionComplete; }

void DefendRules::EnemyDestroyed(GameManager& gm, IEnemyUnit& unit) {
    ++gm.destroyed;
    if (IMissionHud* hud = gm.Hud(); hud && IsFriendly(unit)) hud->ShowGoal(gm.destroyed);
}

}  // namespace sky

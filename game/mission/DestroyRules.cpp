/*
 * Runs the missions won by destroying enemies, plus Test, which uses the delivery goal and skips
 * the enemy set-up. SetGoalMaximum counts the enemies that matter for the mode, EnemyDestroyed
 * raises gm.destroyed to match, and ApplyLateRule offers success at base once AllDestroyed holds.
 */
#include "game/mission/DestroyRules.h"

#include "core/GameObject.h"
#include "game/mission/GameManager.h"
#include "game/mission/IEnemyUnit.h"
#include "game/mission/IMissionHud.h"
#include "game/mission/PartLookup.h"

namespace sky {

void DestroyRules::FindObjectives(GameManager& gm) {
    if (mode() == Mode::Test) return;
    if (mode() == Mode::SearchAndDestroy) FindConvoyMembers(gm);
    FindEnemyUnits(gm, mode() == Mode::PrecisionStrike);
    DeactivateEnemyConvoys(gm);
}

void DestroyRules::SetGoalMaximum(GameManager& gm) {
    IMissionHud* hud = gm.Hud();
    if (!hud || mode() == Mode::Test) return;
    int n = 0;
    if (gm.enemies)
        for (const Ref<Component>& e : *gm.enemies) {
            const IEnemyUnit* u = PartOf<IEnemyUnit>(e);
            // Of five enemies with two marked MustBeDestroyed, SearchAndDestroy counts 5 and
            // PrecisionStrike 2. EnemyDestroyed has to filter PrecisionStrike kills the same way,
            // or the shown count could pass this maximum.
            if (mode() == Mode::SearchAndDestroy || (u && u->MustBeDestroyed())) ++n;
        }
    hud->SetGoalMax(n);
}

void DestroyRules::EnterPlay(GameManager& gm) {
    if (mode() == Mode::Test) return;
    ActivateNextEnemyConvoy(gm);
    if (IMissionHud* hud = gm.Hud()) hud->ShowGoal(gm.destroyed);
}

void DestroyRules::ApplyLateRule(GameManager& gm) {
    if (mode() == Mode::Test) {
        if (DeliveryGoalMet(gm)) SucceedInBaseZone(gm);
        return;
    }
    if (AllDestroyed(gm)) SucceedInBaseZone(gm);
    if (gm.enemies) EnemyConvoyProgression(gm);
}

bool DestroyRules::IsComplete(const GameManager& gm) const {
    return mode() == Mode::Test ? DeliveryGoalMet(gm) : AllDestroyed(gm);
}

void DestroyRules::EnemyDestroyed(GameManager& gm, IEnemyUnit& unit) {
    IMissionHud* hud = gm.Hud();
    if (mode() == Mode::SearchAndDestroy) {
        ++gm.destroyed;
        // A friendly unit still raises the counter; the HUD catches up at the next kill that is
        // not friendly.
        if (hud && !IsFriendly(unit)) hud->ShowGoal(gm.destroyed);
    } else if (mode() == Mode::PrecisionStrike && unit.MustBeDestroyed()) {
        ++gm.destroyed;
        if (hud && !gm.IsTutorialMission()) hud->ShowGoal(gm.destroyed);
    }
}

}  // namespace sky

/*
 * Holds the rules of three convoy missions, told apart by mode(). Convoj counts delivered
 * soldiers, while Escort and AttackSupply work on gm.targetConvoys and end through
 * gm.missionComplete. SetGoalMaximum counts the convoy members and switches the convoys off, and
 * EnterPlay switches them on again. During play the destroy callbacks keep the counters and the
 * HUD current, and ApplyLateRule decides failure and success.
 */
#include "game/mission/ConvoyRules.h"

#include "core/GameObject.h"
#include "game/mission/GameManager.h"
#include "game/mission/IConvoy.h"
#include "game/mission/IMissionHud.h"

namespace sky {

void ConvoyRules::FindObjectives(GameManager& gm) {
    switch (mode()) {
        case Mode::Escort:
            FindConvoyMembers(gm);
            FindEnemyUnits(gm, false);
            break;
        case Mode::AttackSupply:
            FindEnemyUnits(gm, false);
            FindDefendedTargets(gm);
            break;
        default:
            FindTagged(gm, "Soldier");
            // Returns early, so the soldier rule leaves the enemy convoys as they are.
            return;
    }
    DeactivateEnemyConvoys(gm);
}

void ConvoyRules::SetGoalMaximum(GameManager& gm) {
    IMissionHud* hud = gm.Hud();
    if (mode() == Mode::Convoj) {
        SetGoalMaxToDeliveries(gm);
        return;
    }
    int sum = 0;
    for (int i = 0; i < static_cast<int>(gm.targetConvoys.size()); ++i) {
        IConvoy* c = gm.TargetConvoy(i);
        if (!c) continue;
        // The sum stays 0 unless gm.enemies is set, so FindObjectives has to run first.
        if (gm.enemies) sum += c->MemberCount();
        gm.targetConvoys[i]->SetActive(false);
        if (mode() == Mode::AttackSupply) c->SetRelation(eRelation::eR_WantedEnemy);
    }
    if (hud) hud->SetGoalMax(sum);
    if (mode() == Mode::Escort) {
        // Escort counts down: convoys of 3 and 2 members start saved at 5, and
        // ConvoyVehicleDestroyed takes one off for each friendly vehicle lost.
        gm.saved = sum;
        if (hud) hud->ShowGoal(gm.saved);
    }
}

void ConvoyRules::EnterPlay(GameManager& gm) {
    if (mode() == Mode::Convoj) return;
    if (IMissionHud* hud = gm.Hud(); hud && mode() == Mode::AttackSupply) hud->ShowGoal(gm.destroyed);
    for (int i = 0; i < static_cast<int>(gm.targetConvoys.size()); ++i) {
        if (gm.targetConvoys[i]) gm.targetConvoys[i]->SetActive(true);
        if (IConvoy* c = gm.TargetConvoy(i); c && mode() == Mode::AttackSupply) c->SetRelation(eRelation::eR_WantedEnemy);
    }
}

void ConvoyRules::ApplyLateRule(GameManager& gm) {
    if (mode() == Mode::Convoj) {
        if (DeliveryGoalMet(gm)) SucceedInBaseZone(gm);
        return;
    }
    // Once the flag is set, Escort no longer reaches the checks below, so a convoy lost on the way
    // to base does not fail the mission.
    if (gm.missionComplete) {
        SucceedInBaseZone(gm);
        return;
    }
    if (mode() == Mode::AttackSupply) {
        // Assumes success until a living target convoy is found; the landing is offered from the
        // next call on.
        gm.missionComplete = true;
        for (int i = 0; i < static_cast<int>(gm.targetConvoys.size()); ++i)
            if (const IConvoy* c = gm.TargetConvoy(i); c && c->IsAlive()) gm.missionComplete = false;
        return;
    }
    for (int i = 0; i < static_cast<int>(gm.targetConvoys.size()); ++i)
        if (const IConvoy* c = gm.TargetConvoy(i); c && !c->IsAlive()) gm.Fail(eDeathType::FriendlyConvoyDestroyed);
    for (int i = 0; i < static_cast<int>(gm.enemiConvoys.size()); ++i)
        if (IConvoy* c = gm.EnemyConvoy(i); c && !c->IsAlive()) c->RespawnNewMembers();
    // Tested after the respawn above, so a convoy that was just refilled has its new members
    // before the count is judged.
    if (AllDestroyed(gm)) gm.missionComplete = true;
}

bool ConvoyRules::IsComplete(const GameManager& gm) const {
    return mode() == Mode::Convoj ? DeliveryGoalMet(gm) : gm.missionComplete;
}

void ConvoyRules::EnemyDestroyed(GameManager& gm, IEnemyUnit& unit) {
    IMissionHud* hud = gm.Hud();
    if (mode() == Mode::Escort) {
        ++gm.destroyed;
        if (hud && IsFriendly(unit)) hud->ShowGoal(gm.destroyed);
    } else if (mode() == Mode::AttackSupply) {
        int sum = 0;
        for (int i = 0; i < static_cast<int>(gm.targetConvoys.size()); ++i)
            if (const IConvoy* t = gm.TargetConvoy(i)) sum += t->GetKilledMemberCount();
        // Recounted from the convoys and not incremented, so it replaces what
        // ConvoyVehicleDestroyed has added: 2 and 1 killed members give 3.
        gm.destroyed = sum;
        if (hud) hud->ShowGoal(gm.destroyed);
    }
}

void ConvoyRules::ConvoyVehicleDestroyed(GameManager& gm, GameObject& vehicle) {
    IMissionHud* hud = gm.Hud();
    if (mode() == Mode::AttackSupply) {
        ++gm.destroyed;
        if (hud) hud->ShowGoal(gm.destroyed);
    } else if (mode() == Mode::Escort && vehicle.CompareTag("Player")) {
        --gm.saved;
        if (hud) hud->ShowGoal(gm.saved);
    }
}

}  // namespace sky

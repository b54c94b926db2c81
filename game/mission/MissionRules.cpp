/*
 * Picks the rule object for a mission mode and supplies the helpers that the rule families share.
 * The Find helpers record the objectives in the controller; the size of a list is then the target
 * that AllDelivered and AllDestroyed compare with the controller's counters, so the lists must be
 * filled before a goal is asked for. The helpers keep no state of their own: lists, counters and
 * the current convoy index live in the GameManager passed in.
 */
#include "game/mission/MissionRules.h"

#include "core/Engine.h"
#include "game/mission/BuildRules.h"
#include "game/mission/ConvoyRules.h"
#include "game/mission/DefendRules.h"
#include "game/mission/DeliveryRules.h"
#include "game/mission/DestroyRules.h"
#include "game/mission/GameManager.h"
#include "game/mission/IConvoy.h"
#include "game/mission/IDefendedTargets.h"
#include "game/mission/IEnemyUnit.h"
#include "game/mission/IMissionHud.h"
#include "game/mission/PartLookup.h"
#include "game/helicopter/Helicopter.h"
#include "game/root/GameSettings.h"

namespace sky {

std::unique_ptr<MissionRules> MissionRules::ForMode(Mode mode) {
    switch (mode) {
        case Mode::Soldier: case Mode::Cargo: case Mode::Deploy: case Mode::DeployFastRope:
            return std::make_unique<DeliveryRules>(mode);
        case Mode::SearchAndDestroy: case Mode::PrecisionStrike: case Mode::Test:
            return std::make_unique<DestroyRules>(mode);
        case Mode::CloseAirSupport:
            return std::make_unique<DefendRules>(mode);
        case Mode::Convoj: case Mode::Escort: case Mode::AttackSupply:
            return std::make_unique<ConvoyRules>(mode);
        case Mode::Build:
            return std::make_unique<BuildRules>(mode);
    }
    // A value outside the listed modes falls back to the destroy rules, which are handed
    // Mode::Test rather than that value.
    return std::make_unique<DestroyRules>(Mode::Test);
}

int MissionRules::OnBoardMaximum(const GameManager& gm) const {
    const Helicopter* h = gm.helicopter.get();
    if (!h) return 0;
    if (GameSettings::GetHelicopterInfo(h->Type)) return h->Info().Slots;
    return h->NumberOfSoldiersOrCargoCapacity();
}

// An unset list means the goal is not met, so a scene without delivery objects is not won at 0 of
// 0.
bool MissionRules::AllDelivered(const GameManager& gm) {
    return gm.soldiers && gm.saved == static_cast<int>(gm.soldiers->size());
}

bool MissionRules::DeliveryGoalMet(const GameManager& gm) {
    return AllDelivered(gm) && (!gm.IsTutorialMission() || gm.destroyedEnemies > 2);
}

bool MissionRules::AllDestroyed(const GameManager& gm) {
    return gm.enemies && gm.destroyed == static_cast<int>(gm.enemies->size());
}

void MissionRules::FindTagged(GameManager& gm, const char* tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* o : Engine::Instance().FindAllWithTag(tag)) out.emplace_back(o);
    // A scene without them has no delivery goal at all.
    if (!out.empty()) gm.soldiers = std::move(out);
}

// Adds to the list instead of replacing it, so units and convoy members can share one target; a
// second run over the same scene would count each unit twice. When nothing matches, an unset list
// stays unset and AllDestroyed stays false.
void MissionRules::FindEnemyUnits(GameManager& gm, bool onlyMustBeDestroyed) {
    std::vector<Ref<Component>> out;
    for (Component* c : Engine::Instance().FindObjectsOfType<Component>(false)) {
        const auto* unit = dynamic_cast<IEnemyUnit*>(c);
        if (!unit || c->isDestroying()) continue;
        if (!onlyMustBeDestroyed || unit->MustBeDestroyed()) out.emplace_back(c);
    }
    if (out.empty()) return;
    if (!gm.enemies) gm.enemies.emplace();
    gm.enemies->insert(gm.enemies->end(), out.begin(), out.end());
}

void MissionRules::FindConvoyMembers(GameManager& gm) {
    std::vector<Ref<Component>> out;
    for (const Ref<GameObject>& o : gm.enemiConvoys) {
        const IConvoy* convoy = PartOf<IConvoy>(o);
        if (!convoy || !convoy->IsEnemyConvoyManager()) continue;
        const std::vector<IEnemyUnit*> members = convoy->Members();
        // The repeats make the list's size count kills rather than distinct vehicles: 3 members
        // with a RespawnCount of 2 add 6 entries, and a count of 0 adds none.
        for (int i = 0; i < convoy->RespawnCount(); ++i)
            for (IEnemyUnit* m : members)
                if (auto* c = dynamic_cast<Component*>(m)) out.emplace_back(c);
    }
    if (out.empty()) return;
    if (!gm.enemies) gm.enemies.emplace();
    gm.enemies->insert(gm.enemies->end(), out.begin(), out.end());
}

bool MissionRules::IsFriendly(const IEnemyUnit& unit) {
    const auto* c = dynamic_cast<const Component*>(&unit);
    return c && c->gameObject().CompareTag("Player");
}

void MissionRules::FindDefendedTargets(GameManager& gm) {
    gm.toBeDefended.reset();
    for (Component* c : Engine::Instance().FindObjectsOfType<Component>(false))
        if (dynamic_cast<IDefendedTargets*>(c) && !c->isDestroying()) {
            gm.toBeDefended = Ref<Component>(c);
            return;
        }
}

void MissionRules::DeactivateEnemyConvoys(GameManager& gm) {
    for (const Ref<GameObject>& c : gm.enemiConvoys)
        if (c) c->SetActive(false);
}

// Switches on the convoy at next_EnemyConvoy without moving the index; an index out of range or an
// empty reference does nothing.
void MissionRules::ActivateNextEnemyConvoy(GameManager& gm) {
    const int i = gm.next_EnemyConvoy;
    if (i >= 0 && i < static_cast<int>(gm.enemiConvoys.size()) && gm.enemiConvoys[i]) gm.enemiConvoys[i]->SetActive(true);
}

// Moves on by at most one convoy a call. With 3 convoys and the one at index 0 dead, that one is
// switched off, the index becomes 1 and the next is switched on. At index 2 the function returns
// early, so the last convoy is not switched off here.
void MissionRules::EnemyConvoyProgression(GameManager& gm) {
    if (gm.enemiConvoys.empty()) return;
    const IConvoy* c = gm.EnemyConvoy(gm.next_EnemyConvoy);
    if (!c || c->IsAlive() || gm.next_EnemyConvoy + 1 >= static_cast<int>(gm.enemiConvoys.size())) return;
    gm.enemiConvoys[gm.next_EnemyConvoy]->SetActive(false);
    ++gm.next_EnemyConvoy;
    ActivateNextEnemyConvoy(gm);
}

void MissionRules::SetGoalMaxToDeliveries(GameManager& gm) {
    if (IMissionHud* hud = gm.Hud()) hud->SetGoalMax(gm.soldiers ? static_cast<int>(gm.soldiers->size()) : 0);
}

// Checks the place only, so the caller must test the goal first.
void MissionRules::SucceedInBaseZone(GameManager& gm) {
    if (gm.isInBaseZone()) gm.ChangeState(eState::success);
}

}  // namespace sky

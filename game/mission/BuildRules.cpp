/*
 * Runs the mission in which cargo items go to their building sites one at a time. FindObjectives
 * collects the sites and copies the cargo list, EnterPlay leaves just the first item and its zone
 * active, and ApplyLateRule offers success at base once gm.cargos is empty.
 */
#include "game/mission/BuildRules.h"

#include "core/GameObject.h"
#include "game/cargo/Cargo.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionRadar.h"

namespace sky {

void BuildRules::FindObjectives(GameManager& gm) {
    // A separate copy: IsComplete waits for cargos to empty, while ShowProgress takes its total
    // from soldiers.
    gm.soldiers = gm.cargos;
    for (const Ref<GameObject>& c : gm.cargos)
        if (c && c->parent()) gm.buildingSites.emplace_back(c->parent());
    DeactivateEnemyConvoys(gm);
}

void BuildRules::SetGoalMaximum(GameManager& gm) { SetGoalMaxToDeliveries(gm); }

void BuildRules::EnterPlay(GameManager& gm) {
    if (!gm.enemiConvoys.empty()) ActivateNextEnemyConvoy(gm);
    for (std::size_t i = 0; i < gm.cargos.size(); ++i) {
        GameObject* cargo = gm.cargos[i].get();
        if (!cargo) continue;
        cargo->SetActive(i == 0);
        const Cargo* c = cargo->GetComponent<Cargo>();
        const std::vector<Ref<GameObject>> zones = c ? c->safeZones : std::vector<Ref<GameObject>>{};
        if (!zones.empty() && zones.front()) zones.front()->SetActive(i == 0);
    }
}

void BuildRules::ApplyLateRule(GameManager& gm) {
    if (IsComplete(gm)) SucceedInBaseZone(gm);
    EnemyConvoyProgression(gm);
}

bool BuildRules::IsComplete(const GameManager& gm) const { return gm.cargos.empty(); }

void BuildRules::ShowProgress(const GameManager& gm, IMissionRadar& radar) const {
    const Helicopter* h = gm.helicopter.get();
    const int n = h ? h->NumberOfSoldiersAndCargoCarried() : 0;
    const int count = gm.soldiers ? static_cast<int>(gm.soldiers->size()) : 0;
    radar.SetMode(eRadarMode::eRM_ShowTargets);
    if (n == 1 || n + gm.saved == count) radar.SetMode(eRadarMode::eRM_ShowLandingZone);
    // Has to come last: with nothing aboard and three of three saved, 0 + 3 == 3 has just chosen
    // the landing zone, and this returns the radar to the targets.
    if (n == 0) radar.SetMode(eRadarMode::eRM_ShowTargets);
}

}  // namespace sky

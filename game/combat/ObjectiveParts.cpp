/*
 * Helpers for the objectives: one finds the current mission's radar, the other frees a model so
 * that hiding its old parent leaves it visible.
 */
#include "game/combat/ObjectiveParts.h"

#include "core/GameObject.h"
#include "game/mission/GameManager.h"

namespace sky::objectives {

IMissionRadar* Radar() {
    const GameManager* gm = GameManager::Current();
    return gm ? gm->Radar() : nullptr;
}

void DetachAndShow(GameObject* model) {
    if (!model) return;
    model->SetParent(nullptr, true);
    model->SetActive(true);
}

}  // namespace sky::objectives

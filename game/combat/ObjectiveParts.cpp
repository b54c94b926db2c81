#include "game/combat/ObjectiveParts.h"

#include "core/GameObject.h"
#include "game/combat/HeliWeapon.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"

namespace sky::objectives {

IMissionRadar* Radar() {
    const GameManager* gm = GameManager::Current();
    return gm ? gm->Radar() : nullptr;
}

void ReleaseGunsOn(GameObject& target) {
    const GameManager* gm = GameManager::Current();
    Helicopter* h = gm ? gm->helicopter.get() : nullptr;
    if (!h) return;
    for (Component* c : h->AllWeapons())
        if (auto* w = dynamic_cast<HeliWeapon*>(c)) {
            if (w->target.get() == &target) w->KillConfirm();
            w->RemoveTarget(target);
        }
}

void DetachAndShow(GameObject* model) {
    if (!model) return;
    model->SetParent(nullptr, true);
    model->SetActive(true);
}

}  // namespace sky::objectives

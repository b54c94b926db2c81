/*
 * Keeps an object switched off each frame until a collider enters the trigger, then switches it
 * on. The hit flag passes control from OnFrame to the trigger.
 */
#include "game/combat/ConvoyActivator.h"

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/mission/GameManager.h"
#include "physics/Collider.h"

namespace sky {

void ConvoyActivator::OnEnable() {
    // Placed under the convoy it wakes, it must not go dark with it.
    if (const GameManager* gm = GameManager::Current(); gm && gm->State == eState::inprogress)
        gameObject().SetParent(nullptr, true);
}

void ConvoyActivator::OnFrame() {
    if (GameObject* o = objectToActivate.get(); o && !hit && o->activeSelf()) o->SetActive(false);
}

void ConvoyActivator::OnTriggerEnter(Collider& /*other*/) {
    GameObject* o = objectToActivate.get();
    if (!o || o->activeSelf()) return;
    o->SetActive(true);
    // Without this the next OnFrame would switch the object off again.
    hit = true;
}

void ConvoyActivator::RegisterType(TypeRegistry& types) {
    types.Add<ConvoyActivator>("ConvoyActivator").Field("objectToActivate", &ConvoyActivator::objectToActivate);
}

}  // namespace sky

/*
 * Freezes the soldier's object when the renderer goes out of sight and undoes this when it shows
 * again. OnCreate settles which object that is; OnHidden and OnVisible then work as a pair, joined
 * by lastAnimState.
 */
#include "game/rescue/DisableIfNotVisible.h"

#include "anim/Animation.h"
#include "core/GameObject.h"
#include "game/rescue/Soldier.h"
#include "physics/Rigidbody.h"

namespace sky {

void DisableIfNotVisible::OnCreate() {
    if (objectToDisable) return;
    if (Soldier* s = gameObject().GetComponentInParent<Soldier>()) objectToDisable = Ref<GameObject>(&s->gameObject());
}

Component* DisableIfNotVisible::Behaviour() const {
    GameObject* o = objectToDisable.get();
    return o ? o->GetComponent<Soldier>() : nullptr;
}

void DisableIfNotVisible::OnHidden() {
    GameObject* o = objectToDisable.get();
    if (!o) return;
    if (auto* body = o->GetComponent<Rigidbody>()) body->Sleep();
    if (auto* a = o->GetComponent<Animation>()) {
        // Remembered so that OnVisible sets the speed back to 1 only if a clip was running when
        // the figure was hidden.
        lastAnimState = a->isPlaying();
        if (lastAnimState) a->SetSpeed(0.0f);
    }
    if (Component* b = Behaviour()) b->SetEnabled(false);
}

void DisableIfNotVisible::OnVisible() {
    GameObject* o = objectToDisable.get();
    if (!o) return;
    if (auto* body = o->GetComponent<Rigidbody>()) body->WakeUp();
    if (lastAnimState)
        if (auto* a = o->GetComponent<Animation>()) a->SetSpeed(1.0f);
    if (Component* b = Behaviour()) b->SetEnabled(true);
}

}  // namespace sky

/*
 * Hands a soldier inside the trigger to the parent vehicle's captor as its capture target, and
 * does nothing when the parent has no captor.
 */
#include "game/rescue/SoldierCapturer.h"

#include "core/GameObject.h"
#include "game/mission/PartLookup.h"
#include "game/rescue/ISoldierCaptor.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky {

void SoldierCapturer::OnStart() { jc = PartOf<ISoldierCaptor>(gameObject().parent()); }

void SoldierCapturer::OnTriggerStay(Collider& other) {
    if (!jc) return;
    Rigidbody* body = other.attachedRigidbody();
    // The collider may belong to a child, so the tag is read from the body's object.
    GameObject& o = body ? body->gameObject() : other.gameObject();
    if (!o.CompareTag("Soldier") || jc->CaptureTarget() == &o) return;
    jc->SetCaptureTarget(&o);
}

}  // namespace sky

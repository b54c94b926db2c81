/*
 * Pushes non-kinematic bodies against the object's right axis; scaling by mass gives light and
 * heavy ones the same acceleration, 40.
 */
#include "game/helicopter/Border.h"

#include "core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky {

void Border::OnTriggerStay(Collider& other) {
    Rigidbody* rb = other.attachedRigidbody();
    if (!rb || rb->isKinematic || !once_.First(*rb)) return;
    rb->AddForce(-gameObject().right() * (40.0f * rb->mass));
}

}  // namespace sky

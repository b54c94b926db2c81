/*
 * Passes a joint's coming, going and change of partner to the current PhysicsSystem; without one,
 * only the connectedBody field changes.
 */
#include "physics/Joint.h"

#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"

namespace sky {

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    if (PhysicsSystem* s = PhysicsSystem::Current(); s && isActiveAndEnabled()) s->Reconnect(*this);
}

void Joint::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Add(*this);
}

void Joint::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Remove(*this);
}

}  // namespace sky

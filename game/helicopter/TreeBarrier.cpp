/*
 * Handles a player body flying into tree tops. The collider must sit on a direct child of an
 * object tagged Player; the body is looked up on the child first, then on the parent. A hit that
 * passes once_ gives a random push and spin, and a helicopter also loses 10 health.
 */
#include "game/helicopter/TreeBarrier.h"

#include "core/GameObject.h"
#include "core/Random.h"
#include "game/helicopter/Helicopter.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky {
namespace {

// The y part is never negative, so the push never points down.
glm::vec3 Knock() { return {Random::Range(-1.0f, 1.0f), Random::Range(0.0f, 1.0f), Random::Range(-1.0f, 1.0f)}; }

}  // namespace

void TreeBarrier::OnTriggerEnter(Collider& other) {
    GameObject* player = other.gameObject().parent();
    if (!player || !player->CompareTag("Player")) return;
    Rigidbody* rb = other.gameObject().GetComponent<Rigidbody>();
    if (!rb) rb = player->GetComponent<Rigidbody>();
    // Several colliders of one helicopter enter together: one knock, one loss.
    if (!once_.First(rb ? static_cast<const Object&>(*rb) : static_cast<const Object&>(*player))) return;
    if (rb) {
        // Multiplying by mass cancels the division in the impulse, so heavy and light bodies gain
        // the same speed.
        rb->AddForce(Knock() * rb->mass, ForceMode::Impulse);
        rb->AddTorque(Knock() * rb->mass, ForceMode::Impulse);
    }
    if (Helicopter* heli = player->GetComponent<Helicopter>()) {
        heli->TreeHit();
        heli->AddHealth(-10.0f, eDeathType::tree);
    }
}

}  // namespace sky

/*
 * Applies the effects of water to player objects while a collider of theirs stays inside. once_
 * lets a player with several colliders through a single time, so force and damage do not multiply.
 * The random torque is kept in torque_ from the first stay until an exit.
 */
#include "game/helicopter/Water.h"

#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "game/helicopter/Helicopter.h"
#include "game/root/GameSettings.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky {
namespace {

// Generation goes in the high half, index in the low: generation 2, index 5 gives 0x200000005, so
// a reused index gets a new key.
std::uint64_t Key(const Object& o) { return (std::uint64_t(o.id().generation) << 32) | o.id().index; }

GameObject* PlayerParent(Collider& c) {
    GameObject* p = c.gameObject().parent();
    return p && p->CompareTag("Player") ? p : nullptr;
}

}  // namespace

void Water::OnTriggerStay(Collider& other) {
    GameObject* player = PlayerParent(other);
    if (!player || !once_.First(*player)) return;
    auto [it, fresh] = torque_.try_emplace(Key(*player));
    // Drawn only for a new entry; drawing every step would make the spin jitter instead of
    // building up.
    if (fresh) it->second = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    if (Rigidbody* rb = player->GetComponent<Rigidbody>()) {
        rb->AddTorque(it->second);
        rb->AddForce({0.0f, -1.0f, 0.0f});
    }
    if (Helicopter* heli = player->GetComponent<Helicopter>())
        heli->AddHealth(-GameSettings::WaterDamagePerSecond() * Time::deltaTime(), eDeathType::water);
}

void Water::OnTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    // The leaving collider may be on the player object itself or on its child, so both keys are
    // tried.
    if (o.CompareTag("Player")) torque_.erase(Key(o));
    if (GameObject* p = o.parent(); p && p->CompareTag("Player")) torque_.erase(Key(*p));
}

}  // namespace sky

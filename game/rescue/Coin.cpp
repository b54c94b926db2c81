/*
 * Throws a coin out in a random burst, steers it to the helicopter and pays its loot on contact.
 * OnEnable resets the run-time state, so a coin switched on again starts over. OnPhysicsStep fires
 * the burst in its first step and homes once the timer has run below zero; OnContactEnter pays and
 * switches the object off.
 */
#include "game/rescue/Coin.h"

#include <glm/glm.hpp>

#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionHud.h"
#include "game/profile/User.h"
#include "physics/Contact.h"
#include "physics/Rigidbody.h"

namespace sky {

void Coin::OnEnable() {
    timer = kWait;
    tr = Ref<GameObject>(&gameObject());
    rb = Ref<Rigidbody>(gameObject().GetComponent<Rigidbody>());
    suckRadius = 10000.0f;
    radius = 100000000.0f;
    paid_ = false;
    // A body that has just woken joins the world with the next step, so the burst waits for it.
    burstPending_ = true;
    FindHelicopter();
}

void Coin::FindHelicopter() {
    helibody.reset();
    heliTransform.reset();
    const GameManager* gm = GameManager::Current();
    Helicopter* heli = gm ? gm->helicopter.get() : nullptr;
    if (!heli) return;
    helibody = Ref<Rigidbody>(heli->rigidbody());
    heliTransform = Ref<GameObject>(&heli->gameObject());
}

void Coin::OnPhysicsStep() {
    Rigidbody* body = rb.get();
    if (!body) return;
    if (burstPending_) {
        burstPending_ = false;
        body->AddForce({Random::Range(-kBurstSide, kBurstSide), kBurstUp, Random::Range(-kBurstSide, kBurstSide)},
                       ForceMode::VelocityChange);
    }
    // The helicopter may be absent at OnEnable or replaced later, so the lookup is repeated while
    // the reference is empty.
    if (!helibody) FindHelicopter();
    const GameManager* gm = GameManager::Current();
    const Rigidbody* heli = helibody.get();
    const GameObject* heliObject = heliTransform.get();
    if (timer < 0.0f && gm && gm->State == eState::inprogress && heli && heliObject) {
        const glm::vec3 to = heliObject->position() - gameObject().position();
        // A coin right on top of the helicopter has no direction to normalize; the zero vector
        // avoids a division by zero.
        const glm::vec3 d = glm::dot(to, to) > 1e-12f ? glm::normalize(to) : glm::vec3(0.0f);
        // The change cancels the speed relative to the helicopter and adds 25 towards it: with the
        // helicopter at 10 along x and the coin straight behind, the coin ends up at 35.
        body->AddForce(kHomingSpeed * d - (body->velocity() - heli->velocity()), ForceMode::VelocityChange);
    }
    timer -= Time::fixedDeltaTime();
}

void Coin::OnContactEnter(const Contact& contact) {
    if (paid_) return;
    const bool player = (contact.gameObject && contact.gameObject->CompareTag("Player")) ||
                        (contact.rigidbody && contact.rigidbody->gameObject().CompareTag("Player"));
    if (!player) return;
    // Set before paying, so a second contact cannot pay the same coin twice.
    paid_ = true;
    User::coins += loot;
    if (GameManager* gm = GameManager::Current())
        if (IMissionHud* hud = gm->Hud()) hud->ShowCoins();
    if (Rigidbody* body = rb.get()) body->Sleep();
    gameObject().SetActive(false);
}

void Coin::RegisterType(TypeRegistry& types) {
    types.Add<Coin>("Coin").Custom("loot", [](Coin& self, const nlohmann::json& v, LoadContext& ctx) -> std::string {
        int n = 0;
        // Read into a local first, so loot keeps its old value when the entry is malformed or
        // negative.
        if (std::string e = FieldCodec<int>::Read(v, n, ctx).message(); !e.empty()) return e;
        if (n < 0) return "must not be negative, got " + v.dump();
        self.loot = n;
        return {};
    });
}

}  // namespace sky

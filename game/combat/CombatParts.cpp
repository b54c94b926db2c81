#include "game/combat/CombatParts.h"

#include "core/GameObject.h"
#include "game/combat/HeliWeapon.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/root/Storage.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky::combat {

GameObject& BodyOf(const Collider& c) {
    GameObject& o = c.gameObject();
    if (!o.tag().empty() && o.tag() != "Untagged") return o;
    if (const Rigidbody* rb = c.attachedRigidbody()) return rb->gameObject();
    return o;
}

glm::quat LookAlong(const glm::vec3& dir, const glm::vec3& up, const glm::quat& current) {
    if (glm::dot(dir, dir) < 1e-10f) return current;
    const glm::vec3 d = glm::normalize(dir);
    if (std::abs(glm::dot(d, up)) > 0.9999f) return current;
    return glm::quatLookAtLH(d, up);
}

void PayCoins(int count, GameObject& wreck) {
    const Storage* storage = Storage::Instance.get();
    if (!storage || !storage->p_coin) return;
    GameManager::CreateCoins(count, &wreck);
}

void ReleaseFromHelicopter(const GameObject& o) {
    const GameManager* gm = GameManager::Current();
    const Helicopter* h = gm ? gm->helicopter.get() : nullptr;
    if (!h) return;
    for (Component* c : h->AllWeapons())
        if (auto* w = dynamic_cast<HeliWeapon*>(c)) {
            if (w->target.get() == &o) w->KillConfirm();
            w->RemoveTarget(o);
        }
}

}  // namespace sky::combat

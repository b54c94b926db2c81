/*
 * Small stateless helpers that the combat units share: finding the object behind a collider,
 * turning, coins, muzzle flashes, engine sound and checkpoint models. SaveModels and RestoreModels
 * are a pair: the first notes local poses and parents, the second applies them after deciding from
 * the killed flag which model shows. The sound and weapon helpers look up the current managers on
 * each call and do nothing when one is absent.
 */
#include "game/combat/CombatParts.h"

#include <algorithm>

#include "audio/EventInstance.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "game/combat/HeliWeapon.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/SaveableObject.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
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
    // Below a length of 1e-5 there is no direction to normalize.
    if (glm::dot(dir, dir) < 1e-10f) return current;
    const glm::vec3 d = glm::normalize(dir);
    // Within about 0.8 degrees of up the sideways axis is undefined, so the old rotation stays.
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
            // The aim is compared before the candidate is removed, while the weapon still names
            // its target.
            if (w->target.get() == &o) w->KillConfirm();
            w->RemoveTarget(o);
        }
}

float CameraDistance(const glm::vec3& p) {
    const GameObject* cam = CGame::mainCamera();
    // With no camera a sound counts as being at the far end of the range.
    return cam ? std::clamp(glm::distance(p, cam->position()), 0.0f, 20.0f) : 20.0f;
}

void UpkeepEngineSound(EventInstance*& sound, SoundManager::eSoundType type, const glm::vec3& position,
                       const glm::vec3& lastPosition) {
    if (User::IsSoundEnabled && !sound)
        if (SoundManager* sm = SoundManager::Instance()) sound = sm->GetEvent(type);
    if (!User::IsSoundEnabled && sound) {
        sound->Release();
        // The pointer is the caller's own, so clearing it lets a later call make a new sound.
        sound = nullptr;
    }
    if (!sound) return;
    if (position != lastPosition) sound->Set3DPosition(position);
    if (CGame::mainCamera()) sound->SetParameter("Distance", CameraDistance(position));
}

Routine FlashMuzzle(Ref<GameObject> muzzle, float seconds) {
    GameObject* m = muzzle.get();
    if (!m) co_return;
    glm::vec3 e = m->localEulerAngles();
    e.z = Random::Range(0.0f, 90.0f);
    m->SetLocalEulerAngles(e);
    m->SetActive(true);
    co_await WaitSeconds{seconds};
    // The muzzle may be destroyed during the wait, so the reference is looked up again instead of
    // reusing m.
    if (GameObject* again = muzzle.get()) again->SetActive(false);
}

void RestoreModels(GameObject& o, GameObject* a, GameObject* w, const ModelPoses& p) {
    if (p.killed) {
        o.SetActive(false);
        if (a) a->SetActive(false);
        if (w) {
            w->SetParent(p.wreckParent, false);
            w->SetActive(true);
        }
    } else {
        o.SetActive(p.active);
        if (a) {
            a->SetActive(true);
            a->SetParent(p.aliveParent ? p.aliveParent : &o, false);
        }
        if (w) {
            w->SetActive(false);
            w->SetParent(&o, false);
        }
    }
    // Poses are local, so they go in after the parents are set; applied earlier, they would be
    // measured from the wrong parent.
    if (a) {
        a->SetLocalPosition(p.alivePosition);
        a->SetLocalRotation(p.aliveRotation);
    }
    if (w) {
        w->SetLocalPosition(p.wreckPosition);
        w->SetLocalRotation(p.wreckRotation);
    }
}

void SaveModels(SaveableObject& s, GameObject& o, GameObject* a, GameObject* w, bool killed, Ref<GameObject>& aliveParent) {
    if (a) {
        s.savedLocalPosition1 = a->localPosition();
        s.savedLocalRotation1 = a->localRotation();
        aliveParent = Ref<GameObject>(a->parent());
    }
    if (w) {
        s.savedLocalPosition2 = w->localPosition();
        s.savedLocalRotation2 = w->localRotation();
        // A living vehicle records itself here; a wreck records whatever it hangs under now,
        // possibly nothing.
        s.savedParent = Ref<GameObject>(killed ? w->parent() : &o);
    }
}

}  // namespace sky::combat

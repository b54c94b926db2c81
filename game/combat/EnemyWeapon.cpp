/*
 * Carries a turret from its first hit to its wreck and back to a checkpoint. Hits arrive through
 * OnTriggerEnter or directly through Damage, which thickens the smoke until the hit points run out
 * and DestroyWeapon swaps the turret for its wreck. OnStart records the wreck's parts while they
 * are still in place, and Reset uses that record to put them back. Save and Reset do nothing for a
 * turret without a wreck.
 */
#include "game/combat/EnemyWeapon.h"

#include "core/GameObject.h"
#include "game/combat/Ammo.h"
#include "game/combat/CombatLayers.h"
#include "game/mission/GameManager.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "render/scene/ParticleSystem.h"

namespace sky {

namespace {
// A part is stored before its own children. Skipping a coin skips what hangs below it too, so
// Restore neither moves nor shows paid-out coins again.
void RecordInto(GameObject& o, std::vector<TransformSave>& out) {
    for (GameObject* c : o.children()) {
        if (c->CompareTag("Coin")) continue;
        out.push_back({Ref<GameObject>(c), c->localPosition(), c->localRotation()});
        RecordInto(*c, out);
    }
}
}  // namespace

std::vector<TransformSave> TransformSave::Record(GameObject& root) {
    std::vector<TransformSave> out;
    RecordInto(root, out);
    return out;
}

// Parts that no longer exist are passed over. The poses are local, so a part is placed relative to
// whatever parent it has now.
void TransformSave::Restore(const std::vector<TransformSave>& saves) {
    for (const TransformSave& s : saves)
        if (GameObject* o = s._object.get()) {
            o->SetLocalPosition(s.position);
            o->SetLocalRotation(s.rotation);
            o->SetActive(true);
        }
}

void EnemyWeapon::OnCreate() {
    SaveableObject::OnCreate();
    CombatLayers::Apply();
    collider_ = Ref<Collider>(gameObject().GetComponent<Collider>());
}

void EnemyWeapon::OnStart() {
    // A second start would record a wreck that may already have scattered and take the current hit
    // points as the maximum.
    if (started_) return;
    started_ = true;
    if (GameObject* w = dead.get()) {
        w->SetActive(false);
        transform_saves = TransformSave::Record(*w);
    }
    max_lives = lives;
    if (ParticleSystem* s = smoke.get()) {
        s->settings().startSize = 0.0f;
        s->settings().rate = 0.0f;
        s->gameObject().SetActive(false);
    }
}

void EnemyWeapon::OnTriggerEnter(Collider& other) {
    if (destroyed_ || !other.gameObject().CompareTag("Projectile")) return;
    // Explosives pass through: only their blast on the ground harms the turret.
    if (const Ammo* shot = other.gameObject().GetComponent<Ammo>(); shot && shot->isActive && shot->GetAeraDamage() <= 0.0f)
        Damage(shot->damage);
}

void EnemyWeapon::Damage(float value) {
    // Once destroyed it stays so: later hits would pay its coins again.
    if (destroyed_) return;
    lives -= value;
    if (lives <= 0.0f) {
        lives = 0.0f;
        DestroyWeapon();
        return;
    }
    if (ParticleSystem* s = smoke.get()) {
        // The share of life lost drives the smoke: with 75 of 100 left, a is 0.25, giving a size
        // of 0.25 and a rate of 2.5.
        const float a = 1.0f - lives / max_lives;
        s->settings().startSize = a;
        s->settings().rate = 10.0f * a;
        if (!s->gameObject().activeSelf()) s->gameObject().SetActive(true);
    }
}

void EnemyWeapon::DestroyWeapon() {
    if (destroyed_) return;
    // Set before anything else, so that a call coming back here during the steps below ends at
    // once.
    destroyed_ = true;
    lives = 0.0f;
    Activate(false);
    SetEnabled(false);
    if (Collider* c = collider_.get()) c->SetEnabled(false);
    GameObject& o = gameObject();
    log::Info("{} destroyed", o.path());
    combat::ReleaseFromHelicopter(o);
    if (GameObject* w = dead.get()) {
        // The wreck is detached before the turret is switched off below; as a child of the turret
        // it would vanish with it.
        w->SetParent(nullptr, true);
        w->SetActive(true);
        combat::PayCoins(coinNum, *w);
    }
    o.SetActive(false);
}

void EnemyWeapon::Save() {
    if (!dead) return;
    saved_life = lives;
    saved_destroyed = destroyed_;
    GameObject& o = gameObject();
    savedWorldPosition_ = o.position();
    savedWorldRotation_ = o.rotation();
    savedLocalPosition1 = o.localPosition();
    savedLocalRotation1 = o.localRotation();
    savedLocalPosition2 = dead->localPosition();
    savedLocalRotation2 = dead->localRotation();
    // Once destroyed, the wreck stands in for the turret, so its parent is the one to return to.
    savedParent = Ref<GameObject>(destroyed_ ? dead->parent() : o.parent());
    saved_enabled = enabled();
    saved_collider_enabled = collider_ ? collider_->enabled() : true;
}

void EnemyWeapon::Reset() {
    GameObject* w = dead.get();
    if (!w) return;
    lives = saved_life;
    destroyed_ = saved_destroyed;
    GameObject& o = gameObject();
    if (destroyed_) {
        o.SetActive(false);
        w->SetParent(savedParent.get(), false);
        w->SetPositionAndRotation(savedWorldPosition_, savedWorldRotation_);
        w->SetActive(true);
    } else {
        o.SetActive(true);
        w->SetActive(false);
        w->SetParent(savedParent.get(), false);
    }
    // Local poses are set after the parents, because they mean nothing until the parent is the
    // saved one.
    o.SetLocalPosition(savedLocalPosition1);
    o.SetLocalRotation(savedLocalRotation1);
    w->SetLocalPosition(savedLocalPosition2);
    w->SetLocalRotation(savedLocalRotation2);
    TransformSave::Restore(transform_saves);
    SetEnabled(saved_enabled);
    if (Collider* c = collider_.get()) c->SetEnabled(saved_collider_enabled);
    // The turret comes back idle and without a target, whatever it was doing at the checkpoint; it
    // has to be given both again.
    SetTarget(nullptr);
    Activate(false);
}

}  // namespace sky

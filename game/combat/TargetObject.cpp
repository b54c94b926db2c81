/*
 * Keeps a protected building's health and swaps its intact model for the ruin. AddHealth handles
 * the loss, while Save and Reset restore the checkpoint state. OnCreate must run first, because it
 * records the full health and the ruin's place under its parent, which Reset needs.
 */
#include "game/combat/TargetObject.h"

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/combat/CombatParts.h"
#include "game/combat/ObjectiveParts.h"
#include "game/mission/IMissionRadar.h"
#include "log/Log.h"

namespace sky {

void TargetObject::OnCreate() {
    SaveableObject::OnCreate();
    fullHealth_ = health;
    if (GameObject* d = dead.get()) {
        deadParent_ = Ref<GameObject>(d->parent());
        deadLocalPosition_ = d->localPosition();
        deadLocalRotation_ = d->localRotation();
        d->SetActive(false);
    }
}

void TargetObject::OnStart() {
    if (IMissionRadar* radar = objectives::Radar()) radar->Add(gameObject(), eRelation::eR_Protect);
}

// Negative values are damage. Once the building is destroyed, further changes still move the
// health but do not repeat the steps below.
void TargetObject::AddHealth(float value) {
    health += value;
    if (health > 0.0f || destroyed_) return;
    destroyed_ = true;
    log::Info("Building '{}' destroyed", gameObject().name());
    // The ruin is taken out of its parent before this object is switched off; otherwise a ruin
    // hanging under it would be hidden too.
    objectives::DetachAndShow(dead.get());
    if (GameObject* a = alive.get()) a->SetActive(false);
    gameObject().SetActive(false);
    if (IMissionRadar* radar = objectives::Radar()) radar->Remove(gameObject());
}

void TargetObject::Save() {
    savedTransformPosition = gameObject().position();
    savedTransformRotation = gameObject().rotation();
    saved_health = health;
}

void TargetObject::Reset() {
    GameObject& o = gameObject();
    o.SetPosition(savedTransformPosition);
    o.SetRotation(savedTransformRotation);
    health = saved_health;
    // A building already lost at the checkpoint stays lost, so its ruin is left standing.
    if (health <= 0.0f) return;
    // Standing again at the checkpoint: the intact model comes back and the ruin goes home.
    if (destroyed_) {
        destroyed_ = false;
        if (GameObject* d = dead.get()) {
            d->SetActive(false);
            // The parent comes first, since the local position and rotation that follow are
            // measured from it.
            d->SetParent(deadParent_.get(), false);
            d->SetLocalPosition(deadLocalPosition_);
            d->SetLocalRotation(deadLocalRotation_);
        }
        if (GameObject* a = alive.get()) a->SetActive(true);
    }
    o.SetActive(true);
    if (IMissionRadar* radar = objectives::Radar()) radar->Add(o, eRelation::eR_Friendly);
}

void TargetObject::RegisterType(TypeRegistry& types) {
    types.Add<TargetObject>("TargetObject")
        .Custom("health", combat::FloatAtLeast(&TargetObject::health, 0.0f, false))
        .Field("alive", &TargetObject::alive)
        .Field("dead", &TargetObject::dead);
}

}  // namespace sky

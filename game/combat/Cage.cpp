/*
 * Keeps a breakable cage that swaps its alive model for its destroyed one when shots use up its
 * life. Opening it also starts the release of the prisoners through the collector, takes the cage
 * off the radar and switches its object off. Save() and Reset() carry the whole state across a
 * reload, including the places of both models, since opening the cage detaches the destroyed one.
 */
#include "game/combat/Cage.h"

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/CombatParts.h"
#include "game/combat/ObjectiveParts.h"
#include "game/mission/IAmmo.h"
#include "game/mission/IMissionRadar.h"
#include "game/mission/PartLookup.h"
#include "game/rescue/SoldierCollector.h"
#include "log/Log.h"
#include "physics/Collider.h"

namespace sky {

void Cage::OnCreate() {
    SaveableObject::OnCreate();
    CombatLayers::Apply();
    tr = Ref<GameObject>(&gameObject());
    if (GameObject* d = destroyed.get()) d->SetActive(false);
}

void Cage::OnStart() {
    isKilled = false;
    if (!collector) log::Warn("Cage '{}': no collector holds its prisoners; opening it frees nobody", gameObject().path());
    if (IMissionRadar* radar = objectives::Radar()) radar->Add(gameObject(), eRelation::eR_Enemy);
}

void Cage::OnTriggerEnter(Collider& other) {
    if (isKilled || !other.gameObject().CompareTag("Projectile")) return;
    const IAmmo* shot = PartOf<IAmmo>(&other.gameObject());
    if (!shot) return;
    life -= shot->Damage();
    // With a life of 100 and shots of 40, the life goes 60, 20, -20 and the third shot opens the
    // cage.
    if (life <= 0.0f) Kill();
}

void Cage::Kill() {
    if (isKilled) return;
    GameObject& o = gameObject();
    log::Info("Cage '{}' opened", o.name());
    if (SoldierCollector* c = collector.get()) {
        // A captor's collector lets every prisoner go at once, before its object goes.
        c->StartRoutine(c->EmptySlots(Ref<GameObject>(&o)), "EmptySlots");
        c->gameObject().SetActive(false);
    }
    if (GameObject* a = alive.get()) a->SetActive(false);
    objectives::DetachAndShow(destroyed.get());
    isKilled = true;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayExplosion(&o, 45.0f);
    combat::ReleaseFromHelicopter(o);
    if (IMissionRadar* radar = objectives::Radar()) radar->Remove(o);
    // Comes last, after the steps above have used the object as the place of the sound, the thing
    // to let go of and the radar entry.
    o.SetActive(false);
}

void Cage::Save() {
    GameObject& o = gameObject();
    saved_active = o.activeSelf();
    savedKilled = isKilled;
    savedTransformPosition = o.position();
    savedTransformRotation = o.rotation();
    if (const GameObject* a = alive.get()) {
        savedLocalPosition1 = a->localPosition();
        savedLocalRotation1 = a->localRotation();
    }
    if (const GameObject* d = destroyed.get()) {
        savedLocalPosition2 = d->localPosition();
        savedLocalRotation2 = d->localRotation();
    }
    // One parent is saved for both models, taken from the one in use: the destroyed model once the
    // cage is open, otherwise the alive one. Without that model it is null.
    const GameObject* keeper = isKilled ? destroyed.get() : alive.get();
    savedParent = Ref<GameObject>(keeper ? keeper->parent() : nullptr);
    savedLife = life;
    const SoldierCollector* c = collector.get();
    // A cage without a collector saves false here, and Reset() then has nothing to switch.
    saved_collector_active = c && c->gameObject().activeSelf();
}

void Cage::Reset() {
    GameObject& o = gameObject();
    // Restored first, because the choice of model and the radar entry below both depend on it.
    isKilled = savedKilled;
    o.SetPosition(savedTransformPosition);
    o.SetRotation(savedTransformRotation);
    GameObject* a = alive.get();
    GameObject* d = destroyed.get();
    if (isKilled) {
        o.SetActive(false);
        if (a) a->SetActive(false);
        if (d) d->SetActive(true);
    } else {
        o.SetActive(true);
        if (a) {
            a->SetActive(true);
            a->SetParent(savedParent.get(), false);
        }
        if (d) d->SetActive(false);
    }
    // The parent goes in before the local position and rotation below, which were saved relative
    // to it and would put the model elsewhere under another parent.
    if (d) d->SetParent(savedParent.get(), false);
    if (a) {
        a->SetLocalPosition(savedLocalPosition1);
        a->SetLocalRotation(savedLocalRotation1);
    }
    if (d) {
        d->SetLocalPosition(savedLocalPosition2);
        d->SetLocalRotation(savedLocalRotation2);
    }
    life = savedLife;
    if (IMissionRadar* radar = objectives::Radar()) {
        // The radar follows the saved state, not the present one: a cage opened after the save is
        // added again, and one saved as open or inactive is taken off.
        if (isKilled || !saved_active) radar->Remove(o);
        else radar->Add(o, eRelation::eR_Enemy);
    }
    if (SoldierCollector* c = collector.get()) c->gameObject().SetActive(saved_collector_active);
}

void Cage::RegisterType(TypeRegistry& types) {
    types.Add<Cage>("Cage")
        .Field("collector", &Cage::collector)
        .Custom("life", combat::FloatAtLeast(&Cage::life, 0.0f, false))
        .Field("alive", &Cage::alive)
        .Field("destroyed", &Cage::destroyed);
}

}  // namespace sky

/*
 * Plays a static target from its first hit to its wreck. Projectiles entering its trigger are
 * turned into negative health changes, and AddDamage calls Destroyed when health runs out.
 * Destroyed swaps the models, frees the helicopter's weapons from this target and reports the loss
 * to the GameManager.
 */
#include "game/combat/TargetDummy.h"

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/CombatParts.h"
#include "game/combat/HeliWeapon.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IAmmo.h"
#include "game/mission/PartLookup.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "render/scene/ParticleSystem.h"

namespace sky {

void TargetDummy::OnCreate() {
    CombatLayers::Apply();
    fullHealth = health;
    if (GameObject* w = wreck.get()) {
        w->SetActive(false);
        // The coins are created with the wreck as their holder, while it is still hidden.
        GameManager::CreateCoins(coinNum, w);
    }
}

void TargetDummy::OnTriggerEnter(Collider& other) {
    if (destroyed || !other.gameObject().CompareTag("Projectile")) return;
    // Damage is passed on as a negative amount, because AddDamage adds: 100 health and a shot of
    // 30 leave 70.
    if (const IAmmo* shot = PartOf<IAmmo>(&other.gameObject())) AddDamage(-shot->Damage());
}

void TargetDummy::AddDamage(float amount) {
    if (destroyed) return;
    health += amount;
    if (health <= 0.0f) Destroyed();
}

void TargetDummy::Destroyed() {
    // Set before anything else, so that damage arriving during the steps below is ignored and the
    // target is destroyed only once.
    destroyed = true;
    health = 0.0f;
    GameObject& o = gameObject();
    log::Info("Target '{}' destroyed", o.name());
    // With its colliders off, the wrecked target no longer stops shots.
    for (Collider* c : o.GetComponents<Collider>()) c->SetEnabled(false);
    if (GameObject* i = intact.get()) i->SetActive(false);
    if (GameObject* w = wreck.get()) w->SetActive(true);
    if (ParticleSystem* e = explosion.get()) e->Play();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayExplosion(&o, 45.0f);
    GameManager* gm = GameManager::Current();
    if (gm)
        if (Helicopter* h = gm->helicopter.get())
            for (Component* c : h->AllWeapons())
                if (auto* w = dynamic_cast<HeliWeapon*>(c)) {
                    // The kill is confirmed only by weapons aimed at this object, and before
                    // RemoveTarget, while the weapon's target can still be compared.
                    if (w->target.get() == &o) w->KillConfirm();
                    w->RemoveTarget(o);
                }
    if (gm) gm->EnemyDestroyed(*this);
}

void TargetDummy::RegisterType(TypeRegistry& types) {
    types.Add<TargetDummy>("TargetDummy")
        .Custom("health", combat::FloatAtLeast(&TargetDummy::health, 0.0f, false))
        .Field("mustBeDestroyed", &TargetDummy::mustBeDestroyed)
        .Field("caveID", &TargetDummy::caveID)
        .Field("coinNum", &TargetDummy::coinNum)
        .Field("intact", &TargetDummy::intact)
        .Field("wreck", &TargetDummy::wreck)
        .Field("explosion", &TargetDummy::explosion);
}

}  // namespace sky

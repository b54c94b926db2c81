#pragma once
#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "game/mission/IAmmo.h"
#include "game/root/WeaponInfo.h"

namespace sky {

class Collider;
class EventInstance;
class HitEffect;
class MeshRenderer;
class ParticleSystem;
class TypeRegistry;

// A pooled projectile. Activating it launches it along its own forward; it ends on a hit or
// when its life runs out, plays its hit effect and goes back to the pool it came from.
class Ammo : public Component, public IAmmo {
public:
    static constexpr float kSpin = 300.0f;       // degrees per second about the flight axis
    static constexpr float kTrailFade = 3.0f;    // seconds a trail gets to fade before the return
    static constexpr float kTipOverTime = 4.0f;  // a nose grenade's arc to the ground

    // ---- Template data ----
    WeaponInfo::eType type = WeaponInfo::eType::None;
    float speed = 40.0f;
    float life = 2.0f;
    float damage = 10.0f;
    bool rotate = false;
    float areaDamageRadius = 0.0f;
    Ref<HitEffect> hitParticle;
    Ref<ParticleSystem> myParticle;
    float rotationSpeed = 0.1f;

    // ---- Run time ----
    Ref<GameObject> pTr;
    glm::vec3 startPos{0.0f};
    double startTime = 0.0;
    bool isActive = false;
    glm::vec3 defaultScale{1.0f};
    Ref<GameObject> target;
    float areaRate = 0.0f;
    int flights = 0;  // launches so far
    int returns = 0;  // returns to the pool so far: one per flight

    WeaponInfo::eType AmmoType() const override { return type; }
    float Damage() const override { return damage; }
    void SetTarget(GameObject* t) { target = Ref<GameObject>(t); }
    float GetAeraDamage() const { return areaDamageRadius; }
    // Damage around a point, falling off with the squared distance; skips `exclude`.
    void AreaDamage(const glm::vec3& center, const Collider* exclude);
    void EndFlight();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    void Launch();
    Routine Ending(int flight);
    Routine TipOver();
    void ReturnToPool(int flight);
    void StopFlightSound(bool release);
    static bool IsExplosive(WeaponInfo::eType t);

    Ref<Collider> collider_;
    Ref<MeshRenderer> renderer_;
    EventInstance* flightSound_ = nullptr;
    int returnedFlight_ = 0;
    bool woken_ = false;
};

}  // namespace sky

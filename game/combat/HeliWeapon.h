#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"
#include "game/mission/IHeliWeapon.h"
#include "game/root/WeaponInfo.h"

namespace sky {

class Collider;
class EventInstance;
class Helicopter;
class TypeRegistry;

// An automatic turret on one of the helicopter's mounts. Enemies entering its sphere become
// candidates; it turns to the nearest one it can see and fires its pooled projectiles at its
// rate, drawing on the helicopter's stock of its weapon type.
class HeliWeapon : public Component, public IHeliWeapon {
public:
    static constexpr float kFirstShotDelay = 0.1f;
    static constexpr float kMuzzleFlashTime = 0.05f;
    static constexpr float kIdleRotSpeed = 4.0f;
    static constexpr float kMinRotSpeed = 10.0f, kMaxRotSpeed = 20.0f;
    static constexpr float kMinPitch = -40.0f, kMaxPitch = 80.0f;
    static constexpr float kRayShortening = 0.5f;
    static constexpr unsigned kGroundMask = 1u << 9;

    // ---- Template data ----
    WeaponInfo::eType Type = WeaponInfo::eType::None;
    float rateOfFire = 5.0f;  // shots per second in the template, the period in seconds once started
    float fireDistance = 30.0f;
    float fireCone = 2.0f;
    Ref<GameObject> otherTransform;
    Ref<GameObject> muzzleMesh;
    Ref<GameObject> ammoBox;

    // ---- Run time ----
    const WeaponInfo* Info = nullptr;
    Ref<GameObject> ammo;
    Ref<GameObject> tr;
    Ref<GameObject> target;
    bool attacking = false;
    double timer = 0.0;
    float rotSpeed = kIdleRotSpeed;
    bool firstShot = true, secondShot = false;
    eWeaponSlot slot = eWeaponSlot::Nose;
    glm::vec3 originalRotation{0.0f};
    Ref<Helicopter> heli;
    std::vector<Ref<Collider>> availableTargets;
    int ammoHadAtLastReset = 0, all_ammo = 0;
    float cameraDistance = 0.0f;

    // Rounds per mount before the helicopter's multiplier, by weapon type.
    static int BaseAmmo(WeaponInfo::eType type);
    // Limits an Euler angle in degrees to [min, max], unwrapping angles near 0 only.
    static float ClampAngle(float angle, float min, float max);

    WeaponInfo::eType WeaponType() const override { return Type; }
    int CurrentAmmo() const override { return currentAmmo_; }
    void SetCurrentAmmo(int ammo) override { currentAmmo_ = ammo; }
    int MaxAmmo() const override { return maxAmmo_; }
    void Mount(Helicopter& heli, eWeaponSlot slot, const glm::vec3* originalRotation) override;
    void LoadWeapon() override;
    void UnloadWeapon() override;
    void ResetWeapon() override;
    void SaveAmmos() override;
    void StopFiringSound() override;
    void UpdateShotReverb() override;
    void RemoveTarget(const GameObject& t);
    // The target was destroyed: the engagement ends.
    void KillConfirm();
    // The helicopter's stock of this weapon type.
    int Stock() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    bool Accepts(const Collider& other) const;
    bool IsCandidate(const GameObject& o) const;
    void Idle();
    void Aim(bool shoot);
    void Shoot();
    void UpkeepSound();
    void StartFiringSound();
    bool ForwardFiring() const;

    int maxAmmo_ = 0, currentAmmo_ = 0;
    bool periodSet_ = false;
    EventInstance* shootSound_ = nullptr;
};

}  // namespace sky

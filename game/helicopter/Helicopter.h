#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "anim/Animation.h"
#include "core/Component.h"
#include "core/Ref.h"
#include "game/mission/GameTypesMission.h"
#include "game/root/HelicopterInfo.h"
#include "game/root/WeaponInfo.h"

namespace sky {

class EventInstance;
class GameManager;
class ParticleSystem;
class Rigidbody;
class TypeRegistry;

// The player's helicopter: height above ground, rotors, its own lift, damage from hard
// landings and projectiles, deaths, what it carries and its weapon mounts.
class Helicopter : public Component {
public:
    // ---- Template data ----
    HelicopterInfo::eType Type = HelicopterInfo::eType::None;
    HelicopterInfo::ePurpose Purpose = HelicopterInfo::ePurpose::Cargo;
    Ref<GameObject> rotorMain, rotorSecondary;
    std::vector<glm::vec3> MainWeaponPositions, WingInnerWeaponPositions, WingMiddleWeaponPositions,
        WingOuterWeaponPositions;
    std::vector<Ref<ParticleSystem>> engineParticles;
    float liftForce = 0.0f, torqueForce = 0.0f, proTorqueForce = 0.0f, maxRot = 30.0f, maxDeTorque = 0.0f;
    float maxHealth = 100.0f;
    Ref<GameObject> playable, destroyed;
    // Objects carrying a seat collector or the cargo hook.
    Ref<GameObject> soldierCollector, ropeSoldierCollector1, ropeSoldierCollector2, ropeSoldier1, ropeSoldier2,
        cargoCollector;
    Ref<ParticleSystem> dust, smoke, treeHit;
    std::uint32_t groundLayer = 1u << 9;
    Ref<GameObject> glass;
    Ref<Animation> LandingGear;  // holds the clips anim_wheels_out and anim_wheels_in
    std::string lastGearClip;
    std::vector<Ref<GameObject>> awakeTriggers;

    // ---- Run time ----
    float velocity = 0.0f;
    float altitude = 0.0f;
    bool isLanded = true;
    std::vector<int> caveIDs;
    // IHeliWeapon components, per mount.
    std::vector<Ref<Component>> mainWeapons, wingInnerWeapons, wingMiddleWeapons, wingOuterWeapons;
    std::map<WeaponInfo::eType, int> ammo;
    bool oncheckpoint = false;
    bool hit_by_rocket = false;
    glm::vec3 hitForce{0.0f};
    int levelN = 0;

    // The table entry; a type without one (the Moonpod) reads as a cargo helicopter of its own name.
    const HelicopterInfo& Info() const;

    void KillHeli(eDeathType deathType);
    void AddHealth(float extraHealth, eDeathType deathType);
    void SetIsKilled(bool value) { isKilled_ = value; }
    bool IsKilled() const { return isKilled_; }
    bool HasFullHealth() const;
    bool HasFullWeapons() const;
    int NumberOfSoldiersAndCargoCarried() const;
    int NumberOfSoldiersOrCargoCapacity() const;
    void RefreshAmmo();
    float ExtraAmmo() const { return extraAmmo_; }
    void SetExtraAmmoAndReload(float value);
    void SetExtraAmmo(float value);
    void ResetWeapons();
    void SaveAmmos();
    void TreeHit();
    void SetAwakeTriggersEnabled(bool enabled);
    void InitVoices();
    void DestroyVoices();
    void UpdateRotorReverb();
    Rigidbody* rigidbody() const;
    // Every mounted weapon, main mount first.
    std::vector<Component*> AllWeapons() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    void ProbeGround();
    void SpinRotors();
    void UpdateThrusters();
    bool PassiveScene() const { return levelN == 0; }

    bool isKilled_ = false;
    float extraAmmo_ = 1.0f;
    mutable const HelicopterInfo* info_ = nullptr;
    EventInstance* engineSound_ = nullptr;
};

}  // namespace sky

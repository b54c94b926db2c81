#pragma once
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/combat/CombatParts.h"
#include "game/combat/EnemyWeapon.h"
#include "game/mission/IEnemyUnit.h"
#include "game/mission/SaveableObject.h"

namespace sky {

class Collider;
class EventInstance;
class Rigidbody;

// An enemy ground vehicle. It stands or drives until the helicopter's wake-up volume offers
// it the helicopter, then turns to it, keeps its distance and fires its weapon; with nothing
// to attack it drives at the objective the player defends. Its life gone or tipped over, it
// shows its wreck with coins, lets two soldiers flee and is counted by the controller.
class EnemyController : public SaveableObject, public IEnemyUnit {
public:
    static constexpr float kFar = std::numeric_limits<float>::max();
    static constexpr float kMaxSpeed = 2.0f;
    // How near a building must be for an assault unit to open fire on it.
    static constexpr float kAssaultRange = 50.0f;

    // ---- Level data ----
    bool stationary = false;
    bool mustBeDestroyed = false;
    Ref<GameObject> alive, destroyed;
    float life = 100.0f;
    int coinNum = 3;
    int caveID = 0;
    float speed = 0.0f;  // start value, then the current speed, 0 to 2

    // ---- Run time ----
    float max_life = 100.0f;
    Ref<GameObject> target, shootTarget;
    bool goingToWaypoint = false;
    bool fireAllowd = true;
    float go = 0.0f;
    bool isKilled = false;
    bool attackStarted = false;
    float lastTargetDistance = kFar, lastShootTargetDistance = kFar;
    std::vector<TransformSave> transform_saves;
    std::vector<Ref<GameObject>> myCoins;

    // ---- IEnemyUnit ----
    bool MustBeDestroyed() const override { return mustBeDestroyed; }
    int CaveID() const override { return caveID; }
    void SetCaveID(int id) override { caveID = id; }
    void AddDamage(float value) override { life += value; }
    float Life() const override { return life; }

    // Offers a target to drive at, `d` away; the nearest offer of a frame wins.
    bool SetTarget(GameObject* t, float d);
    // Offers a target to shoot at; the kind hands it to its weapon.
    virtual bool SetShootTarget(GameObject* t, float d);
    // Starts or stops the weapon; far off the play plane after half a second.
    void AttackHeli(bool on);
    void SetFireAllowed(bool on) override { fireAllowd = on; }
    void SetGo(float value) { go = value; }
    bool IsGoingWaypoint() const { return goingToWaypoint; }
    bool IsKilled() const { return isKilled; }
    void ReInit();
    // Is the helicopter in this unit's cave (any helicopter counts as such when there is none)?
    bool HeliInMyCave() const;

    float GetHPRate() const override { return max_life > 0.0f ? life / max_life : 0.0f; }
    void Save() override;
    void Reset() override;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnTriggerEnter(Collider& other) override;

    template <class T> static TypeBuilder<T>& AddFields(TypeBuilder<T>& type) {
        return type.template Field<bool>("stationary", &T::stationary)
            .template Field<bool>("mustBeDestroyed", &T::mustBeDestroyed)
            .template Field<Ref<GameObject>>("alive", &T::alive)
            .template Field<Ref<GameObject>>("destroyed", &T::destroyed)
            .Custom("life", combat::FloatAtLeast(&T::life, 0.0f, false))
            .template Field<int>("coinNum", &T::coinNum)
            .template Field<int>("caveID", &T::caveID)
            .Custom("speed", combat::FloatAtLeast(&T::speed, 0.0f, true));
    }

protected:
    // ---- What the kinds add ----
    virtual void StartWeapon(bool on) = 0;
    virtual void AimWeapon(GameObject* t) = 0;
    virtual float TurnFactor() const { return speed; }
    virtual SoundManager::eSoundType EngineSound() const = 0;
    virtual bool HasEngineSound() const { return true; }
    virtual float ExplosionSize() const = 0;
    virtual bool CanBeDestroyed() const { return true; }
    virtual void BeforeDestruction() {}

    void Destroy();
    Rigidbody* body() const;

private:
    void AttackNow(bool on);
    void AimAtTown();
    Routine AttackLater(bool on);
    void Drive(float dt);
    void UpkeepSound();
    void SetColliderInCave(bool on);
    void AddToRadar(bool wanted);

    Ref<Collider> collider_;
    bool colliderOn_ = true;
    unsigned constraints_ = 0;
    bool heliWasAlive_ = false;
    bool started_ = false;
    EventInstance* engineSound_ = nullptr;
    glm::vec3 lastpos_{0.0f};
    // Checkpoint copies.
    bool savedActive_ = true;
    Ref<GameObject> savedAliveParent_;
};

}  // namespace sky

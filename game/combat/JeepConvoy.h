#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Ref.h"
#include "core/Routine.h"
#include "game/mission/SaveableObject.h"
#include "game/rescue/ISoldierCaptor.h"

namespace sky {

class ConvoyManager;
class EnemyMG;
class EventInstance;
class GameManager;
class Rigidbody;
class SoldierCapturer;
class SoldierCollector;
class TypeRegistry;

// A vehicle of a convoy: drives the route of "/ConvoyManager" on physics pushes, stops at its
// last waypoint (which fails or completes the mission by mode), may chase soldiers its capture
// sensor sees and seat them, and shows its wreck when its life runs out or it tips over.
class JeepConvoy : public SaveableObject, public ISoldierCaptor {
public:
    // ---- Level data ----
    Ref<EnemyMG> enemyMG;
    Ref<SoldierCollector> collector;
    Ref<SoldierCapturer> soldierTrigger;
    float maxSpeed = 1.5f;
    float life = 100.0f;
    bool randomRotate = false;
    Ref<GameObject> alive, destroyed;
    int caveID = 0;

    // ---- Run time ----
    Ref<GameObject> target;  // a soldier to drive to
    float actualSpeed = 0.0f;
    Ref<ConvoyManager> cM, myConvoj;
    Ref<GameObject> targetTr;
    int wpIdx = 0;
    bool attackStarted = false;
    bool go = false;
    bool isKilled = false;
    bool goForward = false;
    int stuck = 0;
    glm::vec3 lastPos{0.0f};
    int saved_wpIdx = 0;
    float saved_speed = 0.0f;
    Ref<GameObject> saved_target;
    bool saved_go = false;

    void AddDamage(float value) { life += value; }
    void SetConvoj(ConvoyManager* c);
    bool IsKilled() const { return isKilled; }
    // Starts or stops the machine gun on the helicopter; off the play plane after half a second.
    void AttackHeli(bool on);
    // The end of the route.
    void Stop();

    // ---- ISoldierCaptor ----
    GameObject* CaptureTarget() const override { return target.get(); }
    void SetCaptureTarget(GameObject* soldier) override { target = Ref<GameObject>(soldier); }

    void Save() override;
    void Reset() override;
    float GetHPRate() const override { return maxLife_ > 0.0f ? life / maxLife_ : 0.0f; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Destroy();
    bool EscortArrived(const GameManager& gm) const;
    void Drive(float dt);
    void UpkeepSound();
    void ReleaseSound();
    void AddToRadar();
    Routine AttackRoutine(bool on);
    Rigidbody* body() const;

    float maxLife_ = 100.0f;
    bool started_ = false;
    bool heliWasAlive_ = false;
    EventInstance* engineSound_ = nullptr;
    bool savedActive_ = true;
    bool savedAliveActive_ = true;
    Ref<GameObject> savedAliveParent_;
};

}  // namespace sky

#pragma once
#include <glm/gtc/quaternion.hpp>

#include "game/combat/EnemyWeapon.h"

namespace sky {

class EventInstance;

// An enemy machine gun: turns to its target and fires pooled shells at its rate, scattered
// within its cone; rests facing its start when it has nothing to shoot.
class EnemyMG : public EnemyWeapon {
public:
    static constexpr float kFirstShotDelay = 0.5f;
    static constexpr float kMuzzleFlashTime = 0.05f;
    static constexpr float kMinPitch = -60.0f, kMaxPitch = 30.0f;

    // ---- Level data ----
    float rateOfFire = 2.0f;  // shots per second in the template, the period in seconds once started
    float fireCone = 2.0f;
    Ref<GameObject> ammoBox;
    Ref<GameObject> muzzleMesh;

    // ---- Run time ----
    bool isActive = false;
    double timer = 0.0;
    float rotSpeed = 2.0f;
    bool firstShot = true;
    glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<GameObject> target;
    bool attacking = false;
    bool activated = false;
    int shots = 0;  // projectiles launched so far

    void SetTarget(GameObject* t) override { target = Ref<GameObject>(t); }
    void Activate(bool on) override;
    bool IsEngaged() const override { return isActive && target; }

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Shoot();
    void ReleaseSound();

    bool periodSet_ = false;
    EventInstance* shotSound_ = nullptr;
};

}  // namespace sky

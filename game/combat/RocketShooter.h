#pragma once
#include <cstdint>

#include "game/combat/EnemyWeapon.h"

namespace sky {

class LineRenderer;

// An enemy rocket launcher: the base turns towards the target, the holder tilts up to it, and
// each period it shows its aiming line; when the line finds the helicopter with no ground in
// between, a rocket leaves half a second later and the alarm sounds.
class RocketShooter : public EnemyWeapon {
public:
    static constexpr float kAimTime = 0.5f;
    static constexpr float kRayLength = 300.0f;
    static constexpr float kLineLength = 60.0f;

    // ---- Level data ----
    Ref<GameObject> rocketHolder;
    Ref<GameObject> ammoBox;
    bool targetLocked = false;
    float rotationSpeed = 5.0f;
    float rateOfFire = 4.0f;  // seconds between launch attempts

    // ---- Run time ----
    double timer = 0.0;
    bool isActive = false;
    Ref<GameObject> nextRocket;
    bool isShooting = false;
    Ref<GameObject> target;
    std::uint32_t layer = 0;
    int launches = 0;  // rockets launched so far

    void SetTarget(GameObject* t) override { target = Ref<GameObject>(t); }
    void Activate(bool on) override;
    bool IsEngaged() const override { return isActive && target; }
    void ResetWeapon();
    bool AimingLineShown() const;

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    static void RegisterType(TypeRegistry& types);

private:
    Routine Launch();
    void ShowLine(bool on, float length = kLineLength);

    Ref<LineRenderer> line_;
    float aimLength_ = kLineLength;
};

}  // namespace sky

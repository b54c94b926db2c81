/*
 * Declares the tank as a set of overrides on EnemyController: the hooks that aim and start the
 * weapon go to rocketShooter, and the rest supply the tank's turning, sound and blast values.
 */
#pragma once
#include "game/combat/EnemyController.h"

namespace sky {

class RocketShooter;

// A tank: a rocket launcher on a slow-turning hull.
class TankController : public EnemyController {
public:
    Ref<RocketShooter> rocketShooter;

    bool SetShootTarget(GameObject* t, float d) override;

    static void RegisterType(TypeRegistry& types);

protected:
    void StartWeapon(bool on) override;
    void AimWeapon(GameObject* t) override;
    float TurnFactor() const override { return 1.0f; }
    SoundManager::eSoundType EngineSound() const override { return SoundManager::eSoundType::Vehicle_Movement_03; }
    float ExplosionSize() const override { return 35.0f; }
};

}  // namespace sky

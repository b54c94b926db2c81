#pragma once
#include "game/combat/EnemyController.h"

namespace sky {

class EnemyMG;

// A jeep or armed truck: a machine gun on a fast, nimble hull; ramming the helicopter
// destroys both.
class JeepController : public EnemyController {
public:
    Ref<EnemyMG> enemyMG;

    bool SetShootTarget(GameObject* t, float d) override;
    void OnContactEnter(const Contact& contact) override;

    static void RegisterType(TypeRegistry& types);

protected:
    void StartWeapon(bool on) override;
    void AimWeapon(GameObject* t) override;
    SoundManager::eSoundType EngineSound() const override { return SoundManager::eSoundType::Vehicle_Movement_01; }
    bool HasEngineSound() const override { return !stationary; }
    float ExplosionSize() const override { return stationary ? 15.0f : 25.0f; }
};

}  // namespace sky

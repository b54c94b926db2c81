/*
 * Connects the shared enemy behaviour to a single RocketShooter.
 */
#include "game/combat/TankController.h"

#include "core/GameObject.h"
#include "game/combat/RocketShooter.h"

namespace sky {

bool TankController::SetShootTarget(GameObject* t, float d) {
    if (!EnemyController::SetShootTarget(t, d)) return false;
    // Without a launcher the target is refused and any attack on the helicopter is called off.
    if (!rocketShooter) {
        AttackHeli(false);
        return false;
    }
    AttackHeli(shootTarget.get() != nullptr);
    return true;
}

void TankController::AimWeapon(GameObject* t) {
    if (RocketShooter* r = rocketShooter.get()) r->SetTarget(t);
}

void TankController::StartWeapon(bool on) {
    // A destroyed launcher is left alone, so it cannot be switched on again.
    if (RocketShooter* r = rocketShooter.get(); r && !r->IsDestroyed()) r->Activate(on);
}

void TankController::RegisterType(TypeRegistry& types) {
    auto type = types.Add<TankController>("TankController");
    AddFields(type).Field("rocketShooter", &TankController::rocketShooter);
}

}  // namespace sky

/*
 * Connects the shared enemy controller to a machine gun: target changes start or stop the attack,
 * and touching the player destroys the jeep.
 */
#include "game/combat/JeepController.h"

#include "core/GameObject.h"
#include "game/combat/EnemyMG.h"
#include "physics/Contact.h"

namespace sky {

bool JeepController::SetShootTarget(GameObject* t, float d) {
    // A change the base class refuses leaves the attack as it was; an accepted null target ends
    // it.
    if (!EnemyController::SetShootTarget(t, d)) return false;
    AttackHeli(shootTarget.get() != nullptr);
    return true;
}

void JeepController::AimWeapon(GameObject* t) {
    if (EnemyMG* mg = enemyMG.get()) mg->SetTarget(t);
}

void JeepController::StartWeapon(bool on) {
    // A destroyed gun is not switched again.
    if (EnemyMG* mg = enemyMG.get(); mg && !mg->IsDestroyed()) mg->Activate(on);
}

void JeepController::OnContactEnter(const Contact& contact) {
    if (contact.gameObject && contact.gameObject->CompareTag("Player")) Destroy();
}

void JeepController::RegisterType(TypeRegistry& types) {
    auto type = types.Add<JeepController>("JeepController");
    AddFields(type).Field("enemyMG", &JeepController::enemyMG);
}

}  // namespace sky

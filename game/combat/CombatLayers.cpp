/*
 * Names the combat layers and fills in which pairs of them collide. Apply runs the full pass only
 * while the matrix is untouched, so units can call it each time one is created.
 */
#include "game/combat/CombatLayers.h"

#include "core/Layers.h"
#include "physics/Physics.h"

namespace sky {

void CombatLayers::Name() {
    Layers::SetName(kEnemy, "Enemy");
    Layers::SetName(kPlayerShot, "PlayerProjectile");
    Layers::SetName(kEnemyShot, "EnemyProjectile");
    Layers::SetName(kPlayerVolume, "PlayerVolume");
    Layers::SetName(kDebris, "Debris");
}

void CombatLayers::Apply() {
    // A sensor meeting the player means the matrix is still the default one.
    if (!Physics::GetLayerCollision(kSensor, kPlayer)) return;
    // Layer 8 fails the l == kEnemy test, so this pass clears the sensor-player pair and the next
    // call returns early.
    for (int l = 0; l < 32; ++l) {
        Physics::SetLayerCollision(kSensor, l, l == kEnemy);
        Physics::SetLayerCollision(kPlayerShot, l, l == kGround || l == kEnemy);
        Physics::SetLayerCollision(kEnemyShot, l, l == kGround || l == kPlayer);
        Physics::SetLayerCollision(kPlayerVolume, l, l != kSensor && l != kPlayerShot && l != kEnemyShot);
        Physics::SetLayerCollision(kDebris, l, l == kGround);
    }
}

}  // namespace sky

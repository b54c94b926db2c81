/*
 * Adds the combat component types to a registry by calling the RegisterType of each class in turn,
 * so every class keeps its own list of level-data fields.
 */
#include "game/combat/RegisterCombatTypes.h"

#include "core/TypeRegistry.h"
#include "game/combat/Ammo.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/ConvoyActivator.h"
#include "game/combat/ConvoyManager.h"
#include "game/combat/EnemyConvoyManager.h"
#include "game/combat/EnemyMG.h"
#include "game/combat/HeliWeapon.h"
#include "game/combat/HitEffect.h"
#include "game/combat/JeepConvoy.h"
#include "game/combat/EnemyCollector.h"
#include "game/combat/JeepController.h"
#include "game/combat/MultiTankController.h"
#include "game/combat/RocketShooter.h"
#include "game/combat/TankController.h"
#include "game/combat/TargetDummy.h"

namespace sky {

void RegisterCombatTypes(TypeRegistry& types) {
    // Called for its effect on the layer names, before the types are added; it does not touch the
    // registry.
    CombatLayers::Name();
    Ammo::RegisterType(types);
    HitEffect::RegisterType(types);
    HeliWeapon::RegisterType(types);
    TargetDummy::RegisterType(types);
    EnemyMG::RegisterType(types);
    RocketShooter::RegisterType(types);
    JeepController::RegisterType(types);
    EnemyCollector::RegisterType(types);
    TankController::RegisterType(types);
    // MultiTankController needs its own entry: it lists its fields itself instead of taking over
    // the registration of TankController.
    MultiTankController::RegisterType(types);
    ConvoyManager::RegisterType(types);
    EnemyConvoyManager::RegisterType(types);
    JeepConvoy::RegisterType(types);
    ConvoyActivator::RegisterType(types);
}

}  // namespace sky

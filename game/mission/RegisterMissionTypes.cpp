/*
 * Registers the mission controller for scene data, then pulls in the combat, objective,
 * environment and cargo types through their own functions. A caller thus gets all of these with
 * one call on one registry.
 */
#include "game/mission/RegisterMissionTypes.h"

#include "core/TypeRegistry.h"
#include "game/cargo/RegisterCargoTypes.h"
#include "game/combat/RegisterCombatTypes.h"
#include "game/combat/RegisterObjectiveTypes.h"
#include "game/environment/RegisterEnvironmentTypes.h"
#include "game/mission/GameManager.h"

namespace sky {

// The control setting is given by name, Tap as 0 and Hold as 1, and those numbers must match the
// enum's values. Each string has to stay as the scene data spells it, enemiConvoys included, even
// if the member is renamed.
void GameManager::RegisterType(TypeRegistry& types) {
    types.Add<GameManager>("GameManager")
        .Enum("control", &GameManager::control, {{"Tap", 0}, {"Hold", 1}})
        .Field("maxWindSpeed", &GameManager::maxWindSpeed)
        .Field("minWindChangeTime", &GameManager::minWindChangeTime)
        .Field("maxWindChangeTime", &GameManager::maxWindChangeTime)
        .Field("WindTurnSpeed", &GameManager::WindTurnSpeed)
        .Field("p_HUD", &GameManager::p_HUD)
        .Field("p_ropes", &GameManager::p_ropes)
        .Field("cargos", &GameManager::cargos)
        .Field("cargoStartPoint", &GameManager::cargoStartPoint)
        .Field("dogtagPlaces", &GameManager::dogtagPlaces)
        .Field("enemiConvoys", &GameManager::enemiConvoys)
        .Field("targetConvoys", &GameManager::targetConvoys)
        .Field("thunder", &GameManager::thunder)
        .Field("flag", &GameManager::flag)
        .Field("flagPos", &GameManager::flagPos)
        .Field("ExtraAmmoPrice", &GameManager::ExtraAmmoPrice)
        .Field("ExtraAmmoMultiplier", &GameManager::ExtraAmmoMultiplier);
}

// The helicopter types are not among these direct calls; RegisterHelicopterTypes adds them.
void RegisterMissionTypes(TypeRegistry& types) {
    GameManager::RegisterType(types);
    // The controller fits weapons, so a scene that has one can load them too.
    RegisterCombatTypes(types);
    RegisterObjectiveTypes(types);
    RegisterEnvironmentTypes(types);
    // And the hook on its rope in cargo missions.
    RegisterCargoTypes(types);
}

}  // namespace sky

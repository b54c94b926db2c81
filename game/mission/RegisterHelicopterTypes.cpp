/*
 * Binds the names used in scene data to C++ types and their members, for the helicopter and the
 * parts around it. RegisterHelicopterTypes passes one registry to the static RegisterType of each
 * class, which adds its type under a string name and chains any fields onto the result. Being
 * members of their classes, these functions may take pointers to fields that are not public. The
 * strings are the contract with the data, so renaming a C++ member does not require renaming its
 * string.
 */
#include "game/mission/RegisterHelicopterTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "core/TypeRegistry.h"
#include "game/helicopter/Border.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/HeliRotator.h"
#include "game/helicopter/HeliStartup.h"
#include "game/helicopter/Helicopter.h"
#include "game/helicopter/TreeBarrier.h"
#include "game/helicopter/Water.h"
#include "render/scene/ParticleSystem.h"

namespace sky {
void Helicopter::RegisterType(TypeRegistry& types) {
    // Type takes its names from HelicopterInfo, so a new helicopter type gets its name there and
    // not here. Purpose spells out its pairs in place, and the numbers must stay equal to the
    // values of the enum. A member left out of this chain is not bound to a name here.
    types.Add<Helicopter>("Helicopter")
        .Enum("Type", &Helicopter::Type, HelicopterInfo::TypeNames())
        .Enum("Purpose", &Helicopter::Purpose, {{"Cargo", 0}, {"Attack", 1}, {"Multi", 2}})
        .Field("rotorMain", &Helicopter::rotorMain)
        .Field("rotorSecondary", &Helicopter::rotorSecondary)
        .Field("MainWeaponPositions", &Helicopter::MainWeaponPositions)
        .Field("WingInnerWeaponPositions", &Helicopter::WingInnerWeaponPositions)
        .Field("WingMiddleWeaponPositions", &Helicopter::WingMiddleWeaponPositions)
        .Field("WingOuterWeaponPositions", &Helicopter::WingOuterWeaponPositions)
        .Field("engineParticles", &Helicopter::engineParticles)
        .Field("liftForce", &Helicopter::liftForce)
        .Field("torqueForce", &Helicopter::torqueForce)
        .Field("proTorqueForce", &Helicopter::proTorqueForce)
        .Field("maxRot", &Helicopter::maxRot)
        .Field("maxDeTorque", &Helicopter::maxDeTorque)
        .Field("maxHealth", &Helicopter::maxHealth)
        .Field("playable", &Helicopter::playable)
        .Field("destroyed", &Helicopter::destroyed)
        .Field("soldierCollector", &Helicopter::soldierCollector)
        .Field("ropeSoldierCollector1", &Helicopter::ropeSoldierCollector1)
        .Field("ropeSoldierCollector2", &Helicopter::ropeSoldierCollector2)
        .Field("ropeSoldier1", &Helicopter::ropeSoldier1)
        .Field("ropeSoldier2", &Helicopter::ropeSoldier2)
        .Field("cargoCollector", &Helicopter::cargoCollector)
        .Field("dust", &Helicopter::dust)
        .Field("smoke", &Helicopter::smoke)
        .Field("treeHit", &Helicopter::treeHit)
        .Field("groundLayer", &Helicopter::groundLayer)
        .Field("glass", &Helicopter::glass)
        .Field("LandingGear", &Helicopter::LandingGear)
        .Field("awakeTriggers", &Helicopter::awakeTriggers);
}

// Registers the bare type with no fields, as TreeBarrier and Border do below, so there is nothing
// to set by name.
void Water::RegisterType(TypeRegistry& types) { types.Add<Water>("Water"); }
void TreeBarrier::RegisterType(TypeRegistry& types) { types.Add<TreeBarrier>("TreeBarrier"); }
void Border::RegisterType(TypeRegistry& types) { types.Add<Border>("Border"); }
void HeliRotator::RegisterType(TypeRegistry& types) {
    types.Add<HeliRotator>("HeliRotator").Field("RotateSpeed", &HeliRotator::RotateSpeed);
}
void HeliStartup::RegisterType(TypeRegistry& types) {
    types.Add<HeliStartup>("HeliStartup")
        .Field("heliModels", &HeliStartup::heliModels)
        .Field("weaponModels", &HeliStartup::weaponModels);
}
// m_distance and distance are separate members under separate names; swapping the two strings
// would still compile and would feed each value to the wrong member.
void CameraManager::RegisterType(TypeRegistry& types) {
    types.Add<CameraManager>("CameraManager")
        .Field("m_distance", &CameraManager::m_distance)
        .Field("m_xRotationMin", &CameraManager::m_xRotationMin)
        .Field("m_xRotationMax", &CameraManager::m_xRotationMax)
        .Field("m_yRotationMultiplier", &CameraManager::m_yRotationMultiplier)
        .Field("distance", &CameraManager::distance)
        .Field("elevation", &CameraManager::elevation)
        .Field("groundLayer", &CameraManager::groundLayer)
        .Field("CameraObject", &CameraManager::CameraObject)
        .Field("SPEED", &CameraManager::SPEED);
}

// A new type needs its own RegisterType and a call here; without the call, this function does not
// add its name to the registry.
void RegisterHelicopterTypes(TypeRegistry& types) {
    Helicopter::RegisterType(types);
    Water::RegisterType(types);
    TreeBarrier::RegisterType(types);
    Border::RegisterType(types);
    HeliRotator::RegisterType(types);
    HeliStartup::RegisterType(types);
    CameraManager::RegisterType(types);
}

}  // namespace sky

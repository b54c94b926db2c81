/*
 * Lets callers mount, load, reset and count the ammunition of a helicopter weapon through pure
 * virtual calls, without knowing its concrete class.
 */
#pragma once
#include <glm/vec3.hpp>

#include "game/root/GameTypes.h"
#include "game/root/WeaponInfo.h"

namespace sky {

// Mount takes the helicopter by reference, so a forward declaration is enough here.
class Helicopter;

// A weapon on one of the helicopter's mounts.
class IHeliWeapon {
public:
    virtual ~IHeliWeapon() = default;
    virtual WeaponInfo::eType WeaponType() const = 0;
    virtual int CurrentAmmo() const = 0;
    virtual void SetCurrentAmmo(int ammo) = 0;
    virtual int MaxAmmo() const = 0;
    virtual void Mount(Helicopter& heli, eWeaponSlot slot, const glm::vec3* originalRotation) = 0;
    virtual void LoadWeapon() = 0;
    virtual void UnloadWeapon() = 0;
    virtual void ResetWeapon() = 0;
    virtual void SaveAmmos() = 0;
    virtual void StopFiringSound() = 0;
    virtual void UpdateShotReverb() = 0;
};

}  // namespace sky

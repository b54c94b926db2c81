#pragma once
#include "game/root/WeaponInfo.h"

namespace sky {

// A live projectile, counted by the mission controller while it flies.
class IAmmo {
public:
    virtual ~IAmmo() = default;
    virtual WeaponInfo::eType AmmoType() const = 0;
    virtual float Damage() const = 0;
};

}  // namespace sky

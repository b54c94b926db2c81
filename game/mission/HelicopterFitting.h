#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Ref.h"
#include "game/root/HelicopterInfo.h"
#include "game/root/WeaponInfo.h"

namespace sky {

class Component;
class GameManager;

// Fits the controller's helicopter from the template store: the body of the chosen type with
// its hook or rope collectors, and the chosen weapon on every mount.
class HelicopterFitting {
public:
    explicit HelicopterFitting(GameManager& gm) : gm_(gm) {}
    HelicopterFitting(const HelicopterFitting&) = delete;
    HelicopterFitting& operator=(const HelicopterFitting&) = delete;

    void ChangeHelicopter(HelicopterInfo::eType type);
    // The hangar's choice: the helicopter of that type back on its start point.
    void ResetHelicopterForStart(HelicopterInfo::eType type);
    void ChangeWeapon(WeaponInfo::eType type);
    void ChangeWingInnerWeapon(WeaponInfo::eType type);
    void ChangeWingMiddleWeapon(WeaponInfo::eType type);
    void ChangeWingOuterWeapon(WeaponInfo::eType type);
    void CreateRopeCollector();
    // The profile's weapons (the tutorial's own set in the tutorial).
    void FitProfileWeapons();

private:
    void TakeHelicopter();
    void FitMount(std::vector<Ref<Component>>& mount, const std::vector<glm::vec3>& positions, WeaponInfo::eType type,
                  int mountKind);

    GameManager& gm_;
};

}  // namespace sky

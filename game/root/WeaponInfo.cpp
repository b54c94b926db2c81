/*
 * Fills one weapon's hangar record and translates type numbers into member names.
 */
#include "game/root/WeaponInfo.h"

#include <array>
#include <utility>

namespace sky {

// Ammo, UnlockPrice and EquipPrice have no parameter and stay 0.
WeaponInfo::WeaponInfo(eType type, std::string name, float /*fireRate*/, float damage, float /*areaOfEffect*/,
                       float accuracy, int unlockLevel, int price)
    : Type(type), _name(std::move(name)), GUI_Damage(damage), GUI_FireRate(accuracy), UnlockLevel(unlockLevel),
      Price(price) {}

std::optional<std::string_view> WeaponInfo::TypeName(int type) {
    // Indexed by enumeration value, so the order must match eType: 2 gives "Rocket", while -1 and
    // 14 give nothing.
    static constexpr std::array<std::string_view, 14> kNames = {
        "None", "M60", "Rocket", "Minigun", "Enemy_Shot", "Enemy_Rocket", "TOW", "M60DoorMounted",
        "MinigunDoorMounted", "MinimiDoorMounted", "GrenadeLauncherNose", "Gunpod", "GunpodGatling",
        "GrenadeLauncherDoorMounted"};
    if (type < 0 || type >= static_cast<int>(kNames.size())) return std::nullopt;
    return kNames[static_cast<std::size_t>(type)];
}

}  // namespace sky

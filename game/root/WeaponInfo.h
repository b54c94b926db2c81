#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sky {

// Hangar data of one player weapon type. The GUI_ values are display ratings only;
// real weapon behaviour lives on the weapon templates.
class WeaponInfo {
public:
    enum class eType : int {
        None = 0, M60 = 1, Rocket = 2, Minigun = 3, Enemy_Shot = 4, Enemy_Rocket = 5, TOW = 6,
        M60DoorMounted = 7, MinigunDoorMounted = 8, MinimiDoorMounted = 9, GrenadeLauncherNose = 10,
        Gunpod = 11, GunpodGatling = 12, GrenadeLauncherDoorMounted = 13,
    };

    // Fire rate and area of effect are not kept; the accuracy value is what the
    // hangar shows as the fire-rate bar.
    WeaponInfo(eType type, std::string name, float fireRate, float damage, float areaOfEffect, float accuracy,
               int unlockLevel, int price);

    const std::string& Name() const { return _name; }
    // The member name of a type ("Rocket"), or nothing for a number outside the enumeration.
    static std::optional<std::string_view> TypeName(int type);

    eType Type = eType::None;
    std::string _name;
    float GUI_Damage = 0.0f;
    int Ammo = 0;
    float GUI_FireRate = 0.0f;
    int UnlockLevel = 0;
    int UnlockPrice = 0;
    int EquipPrice = 0;
    int Price = 0;
};

}  // namespace sky

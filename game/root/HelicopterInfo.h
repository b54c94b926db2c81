#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sky {

// Hangar data of one helicopter type. Health and Handling are display ratings.
class HelicopterInfo {
public:
    enum class eType : int {
        None = 0, Sokol = 1, Ninja = 2, Cobra = 3, NH90 = 4, WZ10 = 5, Stallion = 6, Apache = 7, Halo = 8,
        Hind = 9, Moonpod = 10, HelicopterCount = 11,
    };
    enum class ePurpose : int { Cargo = 0, Attack = 1, Multi = 2 };

    HelicopterInfo(eType type, std::string name, int slots, float handling, float health, int unlockLevel);

    // The member name of a type ("Sokol"), or nothing for a number outside the enumeration.
    static std::optional<std::string_view> TypeName(int type);
    // Every type's member name with its number, as level data's enumeration fields read them.
    static std::vector<std::pair<std::string, int>> TypeNames();

    eType Type = eType::None;
    ePurpose Purpose = ePurpose::Cargo;
    std::string Name;
    int Slots = 0;
    float Handling = 0.0f;
    float Health = 0.0f;
    int UnlockLevel = 0;
    int Price = 0;
};

}  // namespace sky

/*
 * Fills one helicopter's record and translates type numbers into member names.
 */
#include "game/root/HelicopterInfo.h"

#include <array>
#include <utility>

namespace sky {

HelicopterInfo::HelicopterInfo(eType type, std::string name, int slots, float handling, float health,
                               int unlockLevel)
    : Type(type), Name(std::move(name)), Slots(slots), Handling(handling), Health(health), UnlockLevel(unlockLevel) {}

// Includes the closing HelicopterCount member, so the list has 12 pairs, numbered 0 to 11.
std::vector<std::pair<std::string, int>> HelicopterInfo::TypeNames() {
    std::vector<std::pair<std::string, int>> out;
    for (int i = 0; i <= static_cast<int>(eType::HelicopterCount); ++i)
        if (auto n = TypeName(i)) out.emplace_back(std::string(*n), i);
    return out;
}

std::optional<std::string_view> HelicopterInfo::TypeName(int type) {
    // Indexed by enumeration value, so the order must match eType. 11 still has a name; -1 and 12
    // give nothing.
    static constexpr std::array<std::string_view, 12> kNames = {
        "None", "Sokol", "Ninja", "Cobra", "NH90", "WZ10", "Stallion", "Apache", "Halo", "Hind", "Moonpod",
        "HelicopterCount"};
    if (type < 0 || type >= static_cast<int>(kNames.size())) return std::nullopt;
    return kNames[static_cast<std::size_t>(type)];
}

}  // namespace sky

/*
 * Maps layer numbers 0 to 31 to names and back through one table, built on first use, and turns
 * name lists into bit masks.
 */
#include "Layers.h"

#include <cstdint>

namespace sky {

std::array<std::string, 32>& Layers::names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "IgnoreRaycast";
        a[4] = "Water";
        a[5] = "UI";
        a[8] = "Player";
        a[9] = "Ground";
        a[10] = "DynamicEnemy";
        return a;
    }();
    return n;
}

const std::string& Layers::Name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names()[layer] : none;
}

int Layers::FromName(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match slot 3.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names()[i] == name) return i;
    return -1;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

// Unknown names add no bit. "Water" and "UI" give bits 4 and 5, so 16 + 32 = 48.
std::uint32_t Layers::Mask(std::initializer_list<std::string_view> list) {
    std::uint32_t m = 0;
    for (auto n : list)
        if (int l = FromName(n); l >= 0) m |= 1u << l;
    return m;
}

}  // namespace sky

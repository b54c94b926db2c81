#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sky {

// Names of the 32 object layers (also the physics layers).
class Layers {
public:
    static const std::string& Name(int layer);
    // -1 when no layer has that name.
    static int FromName(std::string_view name);
    static void SetName(int layer, std::string name);
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);

private:
    static std::array<std::string, 32>& names();
};

}  // namespace sky

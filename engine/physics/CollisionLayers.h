#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sky {

// Which pairs of the 32 layers collide. The names are the scene's (core Layers).
class CollisionLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int kGround = 9;

    CollisionLayers();

    // "" for an unnamed or out-of-range layer.
    const std::string& Name(int layer) const;
    // -1 when no layer has this name.
    int FromName(std::string_view name) const;

    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);
    // Bit i set = the layer collides with layer i.
    std::uint32_t Mask(int layer) const;

    static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

private:
    std::array<std::uint32_t, kCount> rows_;
};

}  // namespace sky

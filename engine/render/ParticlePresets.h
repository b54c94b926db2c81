#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "render/ParticleSettings.h"

namespace sky {

// Ready-made looks: "dust", "smoke", "fire", "explosion", "sparks".
class ParticlePresets {
public:
    static std::optional<ParticleSettings> Find(std::string_view name);
    static const std::vector<std::string_view>& names();
};

}  // namespace sky

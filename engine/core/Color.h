#pragma once
#include <glm/glm.hpp>

namespace sky {
// Linear RGBA in 0..1.
using Color = glm::vec4;
}  // namespace sky

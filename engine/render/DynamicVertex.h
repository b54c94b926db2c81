#pragma once
#include <glm/glm.hpp>

namespace sky {

// Vertex of geometry rebuilt every frame: particles, ropes and trails, text.
struct DynamicVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

}  // namespace sky

#pragma once
#include <glm/glm.hpp>

namespace sky {

// Limits of the on-screen joystick.
struct Boundary {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

}  // namespace sky

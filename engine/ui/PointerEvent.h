#pragma once
#include <glm/glm.hpp>

namespace sky {

class GameObject;

// One pointer (the mouse or a finger) as the UI handlers see it. Positions in screen pixels, y up.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement since the last event of this pointer
    glm::vec2 pressPosition{0.0f};
    GameObject* hit = nullptr;  // the object under the pointer, front-most
    bool dragging = false;
};

}  // namespace sky

#pragma once
#include <glm/glm.hpp>

namespace sky {

class GameObject;

// One pointer (the mouse or a finger) as the UI handlers see it. Positions in screen pixels, y up.
struct PointerEvent {
    static constexpr int kMouse = -1;  // the hovering mouse; pressed, it is also finger 0
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement since the last event of this pointer
    glm::vec2 pressPosition{0.0f};
    GameObject* hit = nullptr;  // the object under the pointer, front-most
    bool dragging = false;
    glm::vec2 scrollDelta{0.0f};  // the mouse wheel's turn this frame, notches, y away from the player
};

}  // namespace sky

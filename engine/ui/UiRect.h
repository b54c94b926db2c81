/*
 * Holds a rectangle as its lowest corner and size, deriving the rest from them.
 */
#pragma once
#include <glm/glm.hpp>

namespace sky {

// An axis-aligned rectangle, y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Points on all four edges count as inside.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

}  // namespace sky

#pragma once
#include <glm/glm.hpp>

namespace sky {

struct UiPicture;

// A picture's place on a page of the shared UI atlas.
struct Sprite {
    const UiPicture* page = nullptr;
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // 0 to 1 across the page, bottom-left origin
    glm::ivec2 size{0};                  // pixels
};

}  // namespace sky

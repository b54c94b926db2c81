/*
 * Places and lays out screen text, and keeps the list of enabled texts that the render system
 * draws.
 */
#include "render/scene/ScreenText.h"

#include <algorithm>

#include "render/FontLibrary.h"

namespace sky {

glm::vec2 ScreenText::ScreenPosition(glm::vec2 screen) const {
    // MiddleLeft, 3, gives column 0 and row 1: the left edge at half height. Row 0 is the top,
    // where y equals screen.y.
    int column = static_cast<int>(screenAnchor) % 3, row = static_cast<int>(screenAnchor) / 3;
    glm::vec2 corner(screen.x * 0.5f * static_cast<float>(column), screen.y * (1.0f - 0.5f * static_cast<float>(row)));
    return corner + position * Scale(screen);
}

const TextLayout* ScreenText::Layout(FontLibrary& fonts, float scale, Font*& fontOut) {
    return layout_.Get(fonts, font, text, fontSize * scale, anchor, alignment, lineSpacing, fontOut);
}

void ScreenText::OnEnable() { all_.push_back(this); }
void ScreenText::OnDisable() { std::erase(all_, this); }

}  // namespace sky

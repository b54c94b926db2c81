#include "render/scene/ScreenText.h"

#include <algorithm>

#include "render/FontLibrary.h"

namespace sky {

glm::vec2 ScreenText::ScreenPosition(glm::vec2 screen) const {
    int column = static_cast<int>(screenAnchor) % 3, row = static_cast<int>(screenAnchor) / 3;
    glm::vec2 corner(screen.x * 0.5f * static_cast<float>(column), screen.y * (1.0f - 0.5f * static_cast<float>(row)));
    return corner + position * Scale(screen);
}

const TextLayout* ScreenText::Layout(FontLibrary& fonts, float scale, Font*& fontOut) {
    if (builtFont_ != font || !font_) {
        font_ = fonts.Get(font);
        builtFont_ = font;
        builtSize_ = -1;
    }
    fontOut = font_;
    if (!font_) return nullptr;
    float size = fontSize * scale;
    if (builtText_ != text || builtSize_ != size || builtSpacing_ != lineSpacing || builtAnchor_ != anchor ||
        builtAlignment_ != alignment) {
        layout_ = TextLayout::Build(*font_, text, size, anchor, alignment, lineSpacing);
        builtText_ = text;
        builtSize_ = size;
        builtSpacing_ = lineSpacing;
        builtAnchor_ = anchor;
        builtAlignment_ = alignment;
    }
    return &layout_;
}

void ScreenText::OnEnable() { all_.push_back(this); }
void ScreenText::OnDisable() { std::erase(all_, this); }

}  // namespace sky

#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Color.h"
#include "core/Component.h"
#include "render/CachedTextLayout.h"
#include "render/TextLayout.h"

namespace sky {

class Font;
class FontLibrary;

// Text on the screen at a point anchored to a screen corner, edge or the centre.
// Sizes and offsets are in reference pixels: a screen referenceHeight pixels high shows
// them one to one, other screens scale them.
class ScreenText : public Component {
public:
    std::string text;
    std::string font = "SkyhookSans";
    float fontSize = 32.0f;
    TextAnchor screenAnchor = TextAnchor::UpperLeft;  // which point of the screen position is from
    TextAnchor anchor = TextAnchor::UpperLeft;        // which point of the text sits there
    TextAlignment alignment = TextAlignment::Left;
    glm::vec2 position{0.0f};  // offset from the screen anchor, y up
    float lineSpacing = 1.0f;
    Color color{1.0f};
    float referenceHeight = 768.0f;  // 0: sizes are real pixels
    int sortOrder = 0;               // higher draws on top

    static const std::vector<ScreenText*>& all() { return all_; }
    // The anchor's pixel position on a screen of that size (from the bottom-left).
    glm::vec2 ScreenPosition(glm::vec2 screen) const;
    float Scale(glm::vec2 screen) const { return referenceHeight > 0 ? screen.y / referenceHeight : 1.0f; }
    const TextLayout* Layout(FontLibrary& fonts, float scale, Font*& fontOut);

    void OnEnable() override;
    void OnDisable() override;

private:
    CachedTextLayout layout_;
    static inline std::vector<ScreenText*> all_;
};

}  // namespace sky

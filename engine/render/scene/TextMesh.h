#pragma once
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Component.h"
#include "render/CachedTextLayout.h"
#include "render/TextLayout.h"

namespace sky {

class Font;
class FontLibrary;

// Text in the world, lying in its object's x-y plane, readable from a camera looking +z.
class TextMesh : public Component {
public:
    std::string text;
    std::string font = "SkyhookSans";
    float characterSize = 1.0f;  // line height of one em, world units
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1.0f;
    Color color{1.0f};

    static const std::vector<TextMesh*>& all() { return all_; }
    // Rebuilt only when text, font or size changed.
    const TextLayout* Layout(FontLibrary& fonts, Font*& fontOut);

    void OnEnable() override;
    void OnDisable() override;

private:
    CachedTextLayout layout_;
    static inline std::vector<TextMesh*> all_;
};

}  // namespace sky

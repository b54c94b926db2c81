#pragma once
#include <string>

#include "render/TextLayout.h"

namespace sky {

class Font;
class FontLibrary;

// A text's layout, rebuilt only when the text, font, size, anchor, alignment or spacing changed.
class CachedTextLayout {
public:
    // nullptr (and no font) when the font cannot be had.
    const TextLayout* Get(FontLibrary& fonts, const std::string& font, const std::string& text, float size, TextAnchor anchor,
                          TextAlignment alignment, float lineSpacing, Font*& fontOut);

private:
    TextLayout layout_;
    std::string builtText_, builtFont_;
    float builtSize_ = -1, builtSpacing_ = -1;
    TextAnchor builtAnchor_{};
    TextAlignment builtAlignment_{};
    Font* font_ = nullptr;
};

}  // namespace sky

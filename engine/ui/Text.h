#pragma once
#include <string>

#include "render/CachedTextLayout.h"
#include "render/TextLayout.h"
#include "ui/UiGraphic.h"

namespace sky {

class Font;

// A text placed in its rect by one of nine alignments, on the glyph atlas of a named font.
// fontSize is in canvas units, so text scales with the canvas. With wrap, lines break at
// spaces (and between CJK characters) to stay inside the rect's width.
class Text : public UiGraphic {
public:
    std::string text;
    std::string font = "SkyhookSans";
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    float lineSpacing = 1.0f;

    void Build(UiMesh& mesh, const UiNode& node, FontLibrary& fonts) override;

    // text with '\n' inserted where a line of glyphs at size pixels would pass width.
    static std::string Wrap(Font& font, const std::string& text, float size, float width);

private:
    CachedTextLayout layout_;
    std::string wrapped_, wrappedFrom_;
    float wrappedSize_ = -1, wrappedWidth_ = -1;
};

}  // namespace sky

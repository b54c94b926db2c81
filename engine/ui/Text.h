#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/TextLayout.h"
#include "ui/UiGraphic.h"

namespace sky {

class Font;

// A text placed in its rect by one of nine alignments, on the glyph atlas of a named font.
// fontSize is in canvas units, so text scales with the canvas. Glyphs the font lacks come
// from the CJK font. With wrap, lines break at spaces (and between CJK characters) to stay
// inside the rect's width; without, lines run past it. With bestFit the size drops (down
// to minFontSize) until the block fits the rect. "<color=#RRGGBBAA>…</color>" spans recolour
// their glyphs; a tag that does not parse is shown as written.
class Text : public UiGraphic {
public:
    std::string text;
    std::string font = "SkyhookSans";
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minFontSize = 10.0f;

    void Build(UiMesh& mesh, const UiNode& node, FontLibrary& fonts) override;

    // text with '\n' inserted where a line of glyphs at size pixels would pass width.
    static std::string Wrap(Font& font, const std::string& text, float size, float width);

    struct Styled {
        std::vector<std::uint32_t> codepoints;
        std::vector<Color> colors;      // per code point
        std::vector<bool> hasColor;     // false: the text's own colour
    };
    // Strips colour tags; unmatched closing tags and bad colours stay as text.
    static Styled ParseMarkup(const std::string& text);

    // The size in canvas units the last build used (below fontSize when best fit shrank it).
    float shownFontSize() const { return shownSize_; }

private:
    struct Placed {
        Font* font;
        glm::vec2 min, max, texMin, texMax;  // pixels from the anchor; atlas pixels
        std::uint32_t index;                 // into the styled code points
    };
    // Breaks (per code point: a line starts here) for the advance function at width.
    static std::vector<bool> Breaks(const std::vector<std::uint32_t>& cps, const std::function<float(std::uint32_t)>& advance,
                                    float width);
    void Lay(Font& primary, Font* fallback, float size, float width, bool wrapLines);

    Styled styled_;
    std::vector<Placed> placed_;
    glm::vec2 blockSize_{0.0f};
    std::string builtText_, builtFont_;
    float builtSize_ = -1, builtWidth_ = -1, builtHeight_ = -1, builtSpacing_ = -1, builtMin_ = -1, shownSize_ = 0;
    int builtAlignment_ = -1, builtFlags_ = -1;
};

}  // namespace sky

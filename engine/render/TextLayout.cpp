/*
 * Places the glyphs of a text as quads around an anchor at the origin, y up. It walks the decoded
 * code points twice: the first pass measures each line, the second moves a pen along the baselines
 * and emits quads. Both passes must treat '\n' and '\r' alike, since the second indexes the widths
 * made by the first.
 */
#include "render/TextLayout.h"

#include "render/Font.h"
#include "render/Utf8.h"

namespace sky {

TextLayout TextLayout::Build(Font& font, std::string_view utf8, float size, TextAnchor anchor, TextAlignment alignment,
                             float lineSpacing) {
    TextLayout out;
    const float scale = size / Font::kBaseSize;
    const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale * lineSpacing;
    std::vector<std::uint32_t> cps = Utf8::Decode(utf8);

    // Widths first: alignment needs each line's width before its glyphs are placed.
    std::vector<float> widths{0.0f};
    for (std::uint32_t cp : cps) {
        if (cp == '\n') widths.push_back(0.0f);
        else if (cp != '\r') widths.back() += font.GetGlyph(cp).advance * scale;
    }
    out.lines = static_cast<int>(widths.size());
    float blockWidth = 0.0f;
    for (float w : widths) blockWidth = std::max(blockWidth, w);
    const float blockHeight = lineHeight * static_cast<float>(out.lines);

    // The anchors are listed row by row, three to a row: MiddleRight is 5, so column 2 and row 1,
    // and the block spans x from -width to 0, centred on y 0. Reordering the enum would break
    // this.
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float left = column == 0 ? 0.0f : column == 1 ? -blockWidth * 0.5f : -blockWidth;
    float top = row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight;
    out.min = {left, top - blockHeight};
    out.max = {left + blockWidth, top};

    size_t line = 0;
    auto lineStart = [&](size_t l) {
        float slack = blockWidth - widths[l];
        return left + (alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Center ? slack * 0.5f : slack);
    };
    float penX = lineStart(0);
    float baseline = top - font.ascent() * scale;
    for (std::uint32_t cp : cps) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            ++line;
            penX = lineStart(line);
            baseline -= lineHeight;
            continue;
        }
        const Glyph& g = font.GetGlyph(cp);
        // Glyphs without pixels add no quad but still move the pen.
        if (g.w > 0) {
            GlyphQuad q;
            // yoff counts downward while the layout's y goes up, hence the subtraction; y0 is the
            // quad's top edge.
            float x0 = penX + g.xoff * scale, y0 = baseline - g.yoff * scale;
            q.min = {x0, y0 - static_cast<float>(g.h) * scale};
            q.max = {x0 + static_cast<float>(g.w) * scale, y0};
            q.texMin = {static_cast<float>(g.x), static_cast<float>(g.y)};
            q.texMax = {static_cast<float>(g.x + g.w), static_cast<float>(g.y + g.h)};
            out.quads.push_back(q);
        }
        penX += g.advance * scale;
    }
    return out;
}

}  // namespace sky

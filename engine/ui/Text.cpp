/*
 * Turns a string with colour tags into glyph quads on a mesh. Build drives the work: ParseMarkup
 * splits the text into code points with their colours, Lay breaks them into lines and places
 * glyphs around an alignment point, and Build moves the result into the rectangle and onto the
 * screen. Parsing and layout are kept between calls and redone only when an input to them changes;
 * colour, alpha and position are applied on every call. Wrap shares the line breaking but gives
 * back a plain string.
 */
#include "ui/Text.h"

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/FieldCodec.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "render/Utf8.h"
#include "ui/RectTransform.h"
#include "ui/UiMesh.h"
#include "ui/UiNode.h"

namespace sky {

namespace {

// A line may break on either side of a code point in these ranges, with no space needed.
bool IsCjk(std::uint32_t cp) { return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF); }

// Writes one code point as UTF-8, six bits to each continuation byte. For example, 0x20AC takes
// the three-byte branch and becomes E2 82 AC.
void Append(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// Greedy line breaking: the result is true at each code point that starts a wrapped line, while
// lines begun by '\n' are not marked. With a width of 5 and every advance 1, "ab cdef" overflows
// at 'e'; the last break is at 'c', so index 3 is marked and the line restarts there.
std::vector<bool> Text::Breaks(const std::vector<std::uint32_t>& cps, const std::function<float(std::uint32_t)>& advance, float width) {
    std::vector<bool> breakBefore(cps.size(), false);
    size_t lineStart = 0;
    float lineWidth = 0.0f;
    size_t lastBreak = 0;  // a position after lineStart where the line may end, 0 for none
    for (size_t i = 0; i < cps.size(); ++i) {
        std::uint32_t cp = cps[i];
        if (cp == '\n') {
            lineStart = i + 1;
            lineWidth = 0.0f;
            lastBreak = 0;
            continue;
        }
        // Checked before the overflow test, so the current code point can itself be the place to
        // break.
        if (i > lineStart && (cps[i - 1] == ' ' || IsCjk(cp) || IsCjk(cps[i - 1]))) lastBreak = i;
        float adv = advance(cp);
        // A space may hang past the edge, as callers drop the spaces a wrap ends on. Requiring i >
        // lineStart leaves at least one code point on each line, even when the width is smaller
        // than a glyph.
        if (lineWidth + adv > width && i > lineStart && cp != ' ') {
            // A word too long for the line has no earlier break and is split right here.
            size_t at = lastBreak > lineStart ? lastBreak : i;
            breakBefore[at] = true;
            lineStart = at;
            lastBreak = 0;
            lineWidth = 0.0f;
            // The code points from the break up to i now belong to the new line, so their widths
            // are counted again.
            for (size_t k = at; k <= i; ++k) lineWidth += advance(cps[k]);
            continue;
        }
        lineWidth += adv;
    }
    return breakBefore;
}

// Measures with the one font given and reads no markup, so a colour tag counts as ordinary text
// here.
std::string Text::Wrap(Font& font, const std::string& text, float size, float width) {
    const float scale = size / Font::kBaseSize;
    std::vector<std::uint32_t> cps = Utf8::Decode(text);
    std::vector<bool> breakBefore = Breaks(cps, [&](std::uint32_t cp) { return font.GetGlyph(cp).advance * scale; }, width);
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (breakBefore[i]) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            out += '\n';
        }
        Append(out, cps[i]);
    }
    return out;
}

// Fills three parallel arrays, one entry per visible code point. Tags nest through the stack, so a
// closing tag brings back the enclosing colour. Whatever does not parse as a tag, including a
// closing tag with nothing open, stays in the text as written.
Text::Styled Text::ParseMarkup(const std::string& text) {
    Styled out;
    std::vector<std::uint32_t> cps = Utf8::Decode(text);
    std::vector<Color> stack;
    auto matches = [&](size_t at, std::string_view word) {
        if (at + word.size() > cps.size()) return false;
        for (size_t k = 0; k < word.size(); ++k)
            if (cps[at + k] != static_cast<unsigned char>(word[k])) return false;
        return true;
    };
    for (size_t i = 0; i < cps.size();) {
        if (cps[i] == '<') {
            if (matches(i, "</color>") && !stack.empty()) {
                stack.pop_back();
                i += 8;
                continue;
            }
            if (matches(i, "<color=")) {
                // The value starts after the seven code points of the opening, and the search for
                // '>' gives up 20 past the '<', so a stray opening does not scan the whole text.
                size_t end = i + 7;
                while (end < cps.size() && cps[end] != '>' && end - i < 20) ++end;
                if (end < cps.size() && cps[end] == '>') {
                    std::string hex;
                    for (size_t k = i + 7; k < end; ++k) Append(hex, cps[k]);
                    Color c;
                    if (codec::ReadColor(nlohmann::json(hex), c)) {
                        stack.push_back(c);
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        out.codepoints.push_back(cps[i]);
        // White is a filler for uncoloured text; Build looks at hasColor before using it.
        out.colors.push_back(stack.empty() ? Color(1.0f) : stack.back());
        out.hasColor.push_back(!stack.empty());
        ++i;
    }
    return out;
}

// Places glyphs in screen pixels with y up, relative to the point the alignment names, so the
// result does not depend on where the rectangle is. It reads styled_, which must be parsed first,
// and replaces placed_ and blockSize_.
void Text::Lay(Font& primary, Font* fallback, float size, float width, bool wrapLines) {
    const float scale = size / Font::kBaseSize;
    const std::vector<std::uint32_t>& cps = styled_.codepoints;
    auto fontFor = [&](std::uint32_t cp) -> Font& {
        // ASCII stays in the primary font. Others switch only when the primary lacks the glyph and
        // the fallback has it, so a glyph missing from both comes from the primary.
        if (cp < 0x80 || !fallback || primary.HasGlyph(cp) || !fallback->HasGlyph(cp)) return primary;
        return *fallback;
    };
    auto advance = [&](std::uint32_t cp) { return fontFor(cp).GetGlyph(cp).advance * scale; };
    std::vector<bool> breakBefore = wrapLines ? Breaks(cps, advance, width) : std::vector<bool>(cps.size(), false);

    // Lines as [begin, end) of code points, without the '\n' and the spaces a wrap ends on.
    std::vector<std::pair<size_t, size_t>> lines{{0, 0}};
    for (size_t i = 0; i < cps.size(); ++i) {
        if (breakBefore[i]) {
            size_t e = i;
            while (e > lines.back().first && cps[e - 1] == ' ') --e;
            lines.back().second = e;
            lines.push_back({i, i});
        }
        if (cps[i] == '\n') {
            lines.back().second = i;
            lines.push_back({i + 1, i + 1});
        }
    }
    lines.back().second = cps.size();

    std::vector<float> widths;
    float blockWidth = 0.0f;
    for (auto [b, e] : lines) {
        float w = 0.0f;
        for (size_t i = b; i < e; ++i)
            if (cps[i] != '\r') w += advance(cps[i]);
        widths.push_back(w);
        blockWidth = std::max(blockWidth, w);
    }
    const float lineHeight = (primary.ascent() - primary.descent() + primary.lineGap()) * scale * lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    blockSize_ = {blockWidth, blockHeight};

    // Alignment counts row by row from the top left: 5 gives column 2 and row 1, right and middle,
    // so left is -blockWidth and top is half the block's height.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float left = column == 0 ? 0.0f : column == 1 ? -blockWidth * 0.5f : -blockWidth;
    float top = row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight;
    placed_.clear();
    float baseline = top - primary.ascent() * scale;
    for (size_t l = 0; l < lines.size(); ++l, baseline -= lineHeight) {
        float slack = blockWidth - widths[l];
        float penX = left + (column == 0 ? 0.0f : column == 1 ? slack * 0.5f : slack);
        for (size_t i = lines[l].first; i < lines[l].second; ++i) {
            if (cps[i] == '\r') continue;
            Font& f = fontFor(cps[i]);
            const Glyph& g = f.GetGlyph(cps[i]);
            // A glyph without pixels, such as a space, gets no quad but still moves the pen.
            if (g.w > 0) {
                float x0 = penX + g.xoff * scale, y0 = baseline - g.yoff * scale;
                placed_.push_back({&f, {x0, y0 - static_cast<float>(g.h) * scale}, {x0 + static_cast<float>(g.w) * scale, y0},
                                   {static_cast<float>(g.x), static_cast<float>(g.y)},
                                   {static_cast<float>(g.x + g.w), static_cast<float>(g.y + g.h)}, static_cast<std::uint32_t>(i)});
            }
            penX += g.advance * scale;
        }
    }
}

void Text::Build(UiMesh& mesh, const UiNode& node, FontLibrary& fonts) {
    if (text.empty()) return;
    const RectTransform& rt = *node.rect;
    const UiRect& rect = rt.rect();
    // The length of the transformed x axis is the number of screen pixels per canvas unit. Laying
    // out at that size picks line breaks for the size actually shown.
    float pixelsPerUnit = glm::length(glm::vec2(rt.localToScreen()[0]));
    if (pixelsPerUnit < 1e-6f) return;
    Color tint = color * stateTint;
    tint.a *= node.alpha;
    if (tint.a <= 0.0f) return;
    const float size = fontSize * pixelsPerUnit;
    const float width = rect.size.x * pixelsPerUnit, height = rect.size.y * pixelsPerUnit;
    const int flags = (wrap ? 1 : 0) | (bestFit ? 2 : 0);

    // Colours and alpha are absent from this test, so a fade does not cause a new layout. Anything
    // new that Lay depends on has to be added both here and to the stored values below.
    if (builtText_ != text || builtFont_ != font || builtSize_ != size || builtWidth_ != width || builtHeight_ != height ||
        builtSpacing_ != lineSpacing || builtMin_ != minFontSize || builtAlignment_ != static_cast<int>(alignment) ||
        builtFlags_ != flags) {
        Font* primary = fonts.Get(font);
        // Returning before the stored values are updated means the font is asked for again on the
        // next call.
        if (!primary) return;
        Font* fallback = font == FontLibrary::kCjk ? nullptr : fonts.Get(FontLibrary::kCjk);
        if (builtText_ != text) styled_ = ParseMarkup(text);
        float s = size;
        // Taking the smaller of the two keeps best fit from enlarging text whose size is already
        // below the minimum.
        const float smallest = std::min(size, minFontSize * pixelsPerUnit);
        for (;;) {
            Lay(*primary, fallback, s, width, wrap);
            bool fits = blockSize_.y <= height + 0.5f && (wrap || blockSize_.x <= width + 0.5f);
            if (!bestFit || fits || s <= smallest) break;
            // Shrinks by one canvas unit a step: from 20 to a minimum of 10 at 2 pixels per unit,
            // it tries 40, 38 and so on down to 20 pixels. The smallest size is kept even if it
            // does not fit.
            s = std::max(smallest, s - pixelsPerUnit);
        }
        shownSize_ = s / pixelsPerUnit;
        builtText_ = text;
        builtFont_ = font;
        builtSize_ = size;
        builtWidth_ = width;
        builtHeight_ = height;
        builtSpacing_ = lineSpacing;
        builtMin_ = minFontSize;
        builtAlignment_ = static_cast<int>(alignment);
        builtFlags_ = flags;
    }

    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // The same point Lay measured from: column 0, 1 or 2 picks the left, centre or right, and row
    // 0, 1 or 2 the top, middle or bottom.
    glm::vec2 anchor(rect.min.x + rect.size.x * 0.5f * static_cast<float>(column), rect.max().y - rect.size.y * 0.5f * static_cast<float>(row));
    for (const Placed& q : placed_) {
        Color c = tint;
        if (styled_.hasColor[q.index]) {
            // A tag replaces the text's own colour but not its alpha, so fading the text also
            // fades its tagged parts.
            c = styled_.colors[q.index] * stateTint;
            c.a *= node.alpha * color.a;
        }
        glm::vec2 lo = anchor + q.min / pixelsPerUnit, hi = anchor + q.max / pixelsPerUnit;
        // Each corner goes through the transform separately, so a rotated rectangle turns its
        // glyphs too.
        const glm::vec2 corners[4] = {rt.ToScreen(lo), rt.ToScreen({hi.x, lo.y}), rt.ToScreen(hi), rt.ToScreen({lo.x, hi.y})};
        // Texture rows run downwards, so the lower corners take texMax.y.
        const glm::vec2 uv[4] = {{q.texMin.x, q.texMax.y}, {q.texMax.x, q.texMax.y}, {q.texMax.x, q.texMin.y}, {q.texMin.x, q.texMin.y}};
        mesh.AddGlyph(*q.font, corners, uv, c);
    }
}

}  // namespace sky

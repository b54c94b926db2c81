#include "ui/Text.h"

#include <cstdint>
#include <vector>

#include "render/Font.h"
#include "render/FontLibrary.h"
#include "render/Utf8.h"
#include "ui/RectTransform.h"
#include "ui/UiMesh.h"
#include "ui/UiNode.h"

namespace sky {

namespace {

bool IsCjk(std::uint32_t cp) { return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF); }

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

std::string Text::Wrap(Font& font, const std::string& text, float size, float width) {
    const float scale = size / Font::kBaseSize;
    std::vector<std::uint32_t> cps = Utf8::Decode(text);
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
        if (i > lineStart && (cps[i - 1] == ' ' || IsCjk(cp) || IsCjk(cps[i - 1]))) lastBreak = i;
        float advance = font.GetGlyph(cp).advance * scale;
        if (lineWidth + advance > width && i > lineStart && cp != ' ') {
            size_t at = lastBreak > lineStart ? lastBreak : i;
            breakBefore[at] = true;
            lineStart = at;
            lastBreak = 0;
            lineWidth = 0.0f;
            for (size_t k = at; k <= i; ++k) lineWidth += font.GetGlyph(cps[k]).advance * scale;
            continue;
        }
        lineWidth += advance;
    }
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

void Text::Build(UiMesh& mesh, const UiNode& node, FontLibrary& fonts) {
    if (text.empty()) return;
    const RectTransform& rt = *node.rect;
    const UiRect& rect = rt.rect();
    float pixelsPerUnit = glm::length(glm::vec2(rt.localToScreen()[0]));
    if (pixelsPerUnit < 1e-6f) return;
    Color tint = color * stateTint;
    tint.a *= node.alpha;
    if (tint.a <= 0.0f) return;
    const float size = fontSize * pixelsPerUnit;

    const std::string* shown = &text;
    if (wrap) {
        Font* f = fonts.Get(font);
        if (!f) return;
        float width = rect.size.x * pixelsPerUnit;
        if (wrappedFrom_ != text || wrappedSize_ != size || wrappedWidth_ != width) {
            wrapped_ = Wrap(*f, text, size, width);
            wrappedFrom_ = text;
            wrappedSize_ = size;
            wrappedWidth_ = width;
        }
        shown = &wrapped_;
    }
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    Font* f = nullptr;
    const TextLayout* layout = layout_.Get(fonts, font, *shown, size, alignment, static_cast<TextAlignment>(column), lineSpacing, f);
    if (!layout || !f) return;

    glm::vec2 anchor(rect.min.x + rect.size.x * 0.5f * static_cast<float>(column), rect.max().y - rect.size.y * 0.5f * static_cast<float>(row));
    for (const GlyphQuad& q : layout->quads) {
        glm::vec2 lo = anchor + q.min / pixelsPerUnit, hi = anchor + q.max / pixelsPerUnit;
        const glm::vec2 corners[4] = {rt.ToScreen(lo), rt.ToScreen({hi.x, lo.y}), rt.ToScreen(hi), rt.ToScreen({lo.x, hi.y})};
        const glm::vec2 uv[4] = {{q.texMin.x, q.texMax.y}, {q.texMax.x, q.texMax.y}, {q.texMax.x, q.texMin.y}, {q.texMin.x, q.texMin.y}};
        mesh.AddGlyph(*f, corners, uv, tint);
    }
}

}  // namespace sky

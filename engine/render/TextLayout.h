#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace sky {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
    glm::vec2 min, max;      // y up, relative to the anchor point
    glm::vec2 texMin, texMax;  // atlas pixels, texMin at the glyph's top-left; the atlas may
                               // still grow, so texture coordinates are made at draw time
};

// Lines of glyph quads for one text. Units are those of size (pixels on screen, world
// units for 3D text).
struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 min{0.0f}, max{0.0f};  // bounds of the block
    int lines = 0;

    // '\n' breaks lines. Glyphs not yet in the atlas are rasterised here.
    static TextLayout Build(Font& font, std::string_view utf8, float size, TextAnchor anchor = TextAnchor::UpperLeft,
                            TextAlignment alignment = TextAlignment::Left, float lineSpacing = 1.0f);
};

}  // namespace sky

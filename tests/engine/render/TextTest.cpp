#include <gtest/gtest.h>

#include "render/Font.h"
#include "render/FontLibrary.h"
#include "render/TextLayout.h"
#include "render/Utf8.h"

namespace sky {
namespace {

class TextTest : public ::testing::Test {
protected:
    FontLibrary fonts{FontLibrary::DefaultDirectory()};
};

bool AnyInk(const Font& f, const Glyph& g) {
    for (int y = g.y; y < g.y + g.h; ++y)
        for (int x = g.x; x < g.x + g.w; ++x)
            if (f.atlasPixels()[static_cast<size_t>(y * f.atlasWidth() + x)] > 128) return true;
    return false;
}

TEST_F(TextTest, LatinCyrillicAndCjkGlyphsRasteriseIntoTheAtlasOnFirstUse) {
    Font* latin = fonts.Get(FontLibrary::kLatin);
    Font* cjk = fonts.Get(FontLibrary::kCjk);
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(cjk, nullptr);
    EXPECT_EQ(latin->glyphCount(), 0u);
    struct Case {
        Font* font;
        std::uint32_t codepoint;
    };
    const Case cases[] = {{latin, 'A'}, {latin, 'g'}, {latin, 0x0416 /* Ж */}, {cjk, 0x4E2D /* 中 */}, {cjk, 0x6551 /* 救 */}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.font->HasGlyph(c.codepoint)) << std::hex << c.codepoint;
        unsigned before = c.font->atlasVersion();
        const Glyph& g = c.font->GetGlyph(c.codepoint);
        EXPECT_GT(g.w, 0);
        EXPECT_GT(g.h, 0);
        EXPECT_GT(g.advance, 0);
        EXPECT_TRUE(AnyInk(*c.font, g)) << std::hex << c.codepoint;
        EXPECT_GT(c.font->atlasVersion(), before);
        c.font->GetGlyph(c.codepoint);
        EXPECT_EQ(c.font->atlasVersion(), before + 1) << "a known glyph is drawn again";
    }
    EXPECT_FALSE(latin->HasGlyph(0x4E2D));
}

TEST_F(TextTest, GlyphsNeverOverlapInTheAtlas) {
    Font* cjk = fonts.Get(FontLibrary::kCjk);
    ASSERT_NE(cjk, nullptr);
    std::vector<Glyph> placed;
    for (std::uint32_t cp = 0x4E00; cp < 0x4E00 + 300; ++cp) placed.push_back(cjk->GetGlyph(cp));
    EXPECT_GT(cjk->atlasHeight(), 256);  // it had to grow
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Glyph &a = placed[i], &b = placed[j];
            bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            ASSERT_TRUE(apart || a.w == 0 || b.w == 0) << i << " and " << j;
        }
}

TEST_F(TextTest, LayoutBreaksLinesAndAligns) {
    Font* f = fonts.Get(FontLibrary::kLatin);
    ASSERT_NE(f, nullptr);
    TextLayout two = TextLayout::Build(*f, "WIDE LINE\nab", 20, TextAnchor::UpperLeft, TextAlignment::Left);
    EXPECT_EQ(two.lines, 2);
    EXPECT_NEAR(two.max.y, 0.0f, 1e-4f);
    EXPECT_LT(two.quads.back().max.y, two.quads.front().min.y);  // second line below the first
    EXPECT_EQ(two.quads.size(), 10u);                            // the space leaves no quad

    TextLayout centred = TextLayout::Build(*f, "WIDE LINE\nab", 20, TextAnchor::MiddleCenter, TextAlignment::Center);
    EXPECT_NEAR(centred.min.x, -centred.max.x, 1e-3f);
    EXPECT_NEAR(centred.min.y, -centred.max.y, 1e-3f);
    const GlyphQuad& a = centred.quads[8];  // "a" starts the short line, half its slack in
    EXPECT_GT(a.min.x, centred.min.x + 10);

    TextLayout right = TextLayout::Build(*f, "WIDE LINE\nab", 20, TextAnchor::LowerRight, TextAlignment::Right);
    EXPECT_NEAR(right.max.x, 0.0f, 1e-4f);
    EXPECT_NEAR(right.min.y, 0.0f, 1e-4f);
    // The last quad may reach past the pen only by the distance-field margin.
    EXPECT_LE(right.quads.back().max.x, Font::kPadding * 20.0f / Font::kBaseSize + 0.5f);

    TextLayout big = TextLayout::Build(*f, "ab", 40);
    TextLayout small = TextLayout::Build(*f, "ab", 20);
    EXPECT_NEAR(big.max.x - big.min.x, 2 * (small.max.x - small.min.x), 1e-3f);
}

TEST(Utf8, DecodesEveryLengthAndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"Az", {'A', 'z'}},
        {"\xD0\x96", {0x0416}},
        {"\xE4\xB8\xAD", {0x4E2D}},
        {"\xF0\x9F\x9A\x81", {0x1F681}},
        {"a\xFF" "b", {'a', 0xFFFD, 'b'}},
        {"\xE4\xB8", {0xFFFD, 0xFFFD}},  // cut off at the end
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},  // overlong
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.text), c.expected) << c.text;
}

TEST(FontLibrary, MissingFontIsNullAndNamesTheFolder) {
    FontLibrary lib("/nonexistent/fonts");
    EXPECT_EQ(lib.Get("SkyhookSans"), nullptr);
    EXPECT_EQ(lib.Get("SkyhookSans"), nullptr);  // cached failure, no second load attempt
    auto font = Font::Load("/etc/hostname");
    ASSERT_FALSE(font);
    EXPECT_NE(font.message().find("/etc/hostname"), std::string::npos);
}

}  // namespace
}  // namespace sky

/*
 * Checks how text is wrapped, placed, coloured, shrunk and split into runs by font. Text::Wrap,
 * Text::ParseMarkup and FormatText are called straight on strings; the other tests load a scene,
 * let ui.Build() lay it out and look at the glyph vertices in ui.mesh(). Fields of a Text can be
 * changed between builds without loading again, which the alignment and best-fit tests rely on.
 * Expected widths are given in widths of 'M' or with loose margins, because exact glyph sizes
 * belong to the font files.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/Canvas.h"
#include "ui/RegisterUiTypes.h"
#include "ui/FormatText.h"
#include "ui/Text.h"
#include "ui/UiMesh.h"
#include "ui/UiSystem.h"

namespace sky {
namespace {

// The ui is built on fonts and so is declared after it: members are destroyed in reverse order,
// which keeps the fonts alive for as long as the ui.
class UiTextTest : public ::testing::Test {
protected:
    // Canvas, RectTransform, Image and Text have to be registered before a scene can name them.
    void SetUp() override { RegisterUiTypes(h.engine().types()); }
    Font& Latin() {
        Font* f = fonts.Get(FontLibrary::kLatin);
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Screen bounds of every glyph the UI built.
    UiRect Ink() {
        // Building here means a test can change a field and measure straight away. The bounds
        // cover all runs, so the scene being measured should hold text and no shapes.
        ui.Build();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (size_t r = 0; r < ui.mesh().runCount(); ++r)
            for (const auto& v : ui.mesh().run(r).vertices) {
                lo = glm::min(lo, glm::vec2(v.position));
                hi = glm::max(hi, glm::vec2(v.position));
            }
        // A UiRect is its lower corner and its size. With no vertices at all the size comes out
        // negative, since the bounds start inside out.
        return {lo, hi - lo};
    }

    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    test::Harness h;
    UiSystem ui{fonts};
};

TEST_F(UiTextTest, WrapBreaksAtSpacesOrBetweenCjkAndKeepsExplicitBreaks) {
    Font& f = Latin();
    // Wrap is called with kBaseSize below, so the advance serves as a width without scaling.
    float m = f.GetGlyph('M').advance;  // at the base size, one em-ish
    // In 5.5 widths "MM MM" fits, but a third word would need six widths and two spaces, so the
    // break falls before it. The space at a break is replaced by the newline, not kept beside it.
    struct Case {
        std::string text;
        float width;  // in widths of 'M'
        std::string expected;
    };
    const Case cases[] = {
        {"MM MM", 10, "MM MM"},
        {"MM MM", 3, "MM\nMM"},
        {"MM MM MM", 5.5f, "MM MM\nMM"},
        {"MMMMMM", 3, "MMM\nMMM"},      // no space: broken where it overflows
        {"MM\nMM MM", 3, "MM\nMM\nMM"},  // written breaks stay
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::Wrap(f, c.text, Font::kBaseSize, m * c.width), c.expected) << c.text << " in " << c.width;
    }
    Font* cjk = fonts.Get(FontLibrary::kCjk);
    ASSERT_NE(cjk, nullptr);
    float han = cjk->GetGlyph(0x4F60).advance;
    // The string is four characters of three UTF-8 bytes each. Two and a half widths hold two of
    // them, and the spare half keeps rounding from deciding where the line breaks. A break inside
    // a character would spoil its bytes.
    EXPECT_EQ(Text::Wrap(*cjk, "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD", Font::kBaseSize, han * 2.5f),
              "\xE4\xBD\xA0\xE5\xA5\xBD\n\xE4\xBD\xA0\xE5\xA5\xBD")
        << "Chinese breaks between any two characters";
}

TEST_F(UiTextTest, NineAlignmentsPlaceTheTextInsideItsRect) {
    ASSERT_TRUE(h.LoadScene(R"({"name": "T", "objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "L", "components": [{"type": "RectTransform", "sizeDelta": [600, 300]}, {"type": "Text", "text": "MMM", "fontSize": 40}]}]}]})"));
    auto* text = h.engine().Find("/C/L")->GetComponent<Text>();
    // The rect spans x 340..940 and y 210..510 on the 1280 x 720 reference screen.
    float oneLine = 0.0f;
    // Counts through the enum by value, so this depends on its order: left, centre, right within
    // upper, middle, lower. Value 5 gives column 2 and row 1, so the right edge should be near 940
    // and the middle near 360. With y pointing up, the upper row wants 510.
    for (int a = 0; a < 9; ++a) {
        text->alignment = static_cast<TextAnchor>(a);
        UiRect ink = Ink();
        int column = a % 3, row = a / 3;
        std::string what = "alignment " + std::to_string(a);
        ASSERT_GT(ink.size.x, 60.0f) << what;
        // Alignment moves the ink without changing its height, so the value left after the loop
        // serves as the height of one line further down.
        oneLine = ink.size.y;
        // Glyph ink sits a little inside the line box, so edges match loosely.
        const float x[3] = {ink.min.x, ink.center().x, ink.max().x}, wantX[3] = {340, 640, 940};
        const float y[3] = {ink.max().y, ink.center().y, ink.min.y}, wantY[3] = {510, 360, 210};
        EXPECT_NEAR(x[column], wantX[column], 8.0f) << what;
        EXPECT_NEAR(y[row], wantY[row], 14.0f) << what;
    }
    text->wrap = true;
    text->text = "MMM MMM MMM MMM MMM MMM MMM MMM";
    text->alignment = TextAnchor::UpperLeft;
    UiRect ink = Ink();
    EXPECT_LE(ink.max().x, 948.0f) << "wrapped inside the width, but for the glyphs' soft edge";
    // A second line adds a line step to the ink; 1.8 instead of 2 leaves room for ink that is not
    // exactly as high as that step.
    EXPECT_GT(ink.size.y, 1.8f * oneLine) << "onto more lines";
}

TEST_F(UiTextTest, ShapesJoinAnyRunAndOnlyAChangeOfFontStartsANewOne) {
    // A panel with a label on it: the shape is drawn first, then its text, so the items alternate
    // between geometry without a font and geometry with one.
    auto item = [](const std::string& name, const std::string& font) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]}, {"type": "Image"}],
                   "children": [{"name": "L", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Go", "font": ")" + font + R"("}]}]})";
    };
    ASSERT_TRUE(h.LoadScene(R"({"name": "T", "objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [)" +
                            item("A", "SkyhookSans") + "," + item("B", "SkyhookSans") + "," + item("C", "SkyhookCJK") + "," +
                            item("D", "SkyhookCJK") + "," + item("E", "SkyhookSans") + "]}]}"));
    ui.Build();
    // Panel C still joins the first run and panel E the second, as a shape needs no font; the
    // labels on them force the change. Label E opens a third run instead of going back to the
    // first, which would draw it out of order.
    ASSERT_EQ(ui.mesh().runCount(), 3u) << "Latin, CJK, Latin: the panels between ride along";
    EXPECT_EQ(ui.mesh().run(0).font, fonts.Get(FontLibrary::kLatin));
    EXPECT_EQ(ui.mesh().run(1).font, fonts.Get(FontLibrary::kCjk));
    EXPECT_EQ(ui.mesh().run(2).font, fonts.Get(FontLibrary::kLatin));
}

TEST_F(UiTextTest, GlyphsTheLatinFontLacksComeFromTheCjkFont) {
    ASSERT_TRUE(h.LoadScene(R"({"name": "T", "objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "L", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]}, {"type": "Text", "text": "Go \u4f60\u597d!"}]}]}]})"));
    // The test means nothing if the Latin font has this glyph, so that is settled first.
    ASSERT_FALSE(Latin().HasGlyph(0x4F60));
    ui.Build();
    ASSERT_EQ(ui.mesh().runCount(), 3u) << "Latin, CJK, Latin again for the '!'";
    EXPECT_EQ(ui.mesh().run(0).font, fonts.Get(FontLibrary::kLatin));
    EXPECT_EQ(ui.mesh().run(1).font, fonts.Get(FontLibrary::kCjk));
    // A glyph is a quad of four vertices, so 8 stands for two glyphs here and 4 for the single '!'
    // below.
    EXPECT_EQ(ui.mesh().run(1).vertices.size(), 8u) << "both Han glyphs";
    EXPECT_EQ(ui.mesh().run(2).vertices.size(), 4u);
}

TEST_F(UiTextTest, ColourTagsRecolourTheirSpanAndBadTagsStayText) {
    // A tag that cannot be read, or a closing tag with nothing open, is shown as written and
    // colours nothing. A span that is never closed runs to the end, so all four letters of "open"
    // count.
    struct Case {
        std::string text, shown;
        int coloured;  // code points carrying a span colour
    };
    const Case cases[] = {
        {"a<color=#ff0000ff>bc</color>d", "abcd", 2},
        {"<color=#00ff00>x<color=#0000ff>y</color>z</color>", "xyz", 3},
        {"<color=#zz0000>x</color>", "<color=#zz0000>x</color>", 0},
        {"</color>x", "</color>x", 0},
        {"<color=#ff0000>open", "open", 4},
        {"<b>x", "<b>x", 0},
    };
    for (const Case& c : cases) {
        Text::Styled st = Text::ParseMarkup(c.text);
        std::string shown;
        // The cast to char loses nothing because the shown texts are plain ASCII.
        for (auto cp : st.codepoints) shown += static_cast<char>(cp);
        EXPECT_EQ(shown, c.shown) << c.text;
        int coloured = 0;
        for (bool b : st.hasColor) coloured += b;
        EXPECT_EQ(coloured, c.coloured) << c.text;
    }
    Text::Styled nested = Text::ParseMarkup("<color=#00ff00>x<color=#0000ff>y</color>z</color>");
    // Tags leave no code points behind, so x, y and z are at 0, 1 and 2. Six hex digits without
    // alpha give an alpha of 1.
    EXPECT_EQ(nested.colors[1], Color(0, 0, 1, 1));
    EXPECT_EQ(nested.colors[2], Color(0, 1, 0, 1)) << "the outer colour returns after the inner span";

    ASSERT_TRUE(h.LoadScene(R"({"name": "T", "objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "L", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]}, {"type": "Text", "text": "M<color=#ff000080>M</color>"}]}]}]})"));
    ui.Build();
    // Eight vertices are the two Ms; the tags add none. Vertex 4 therefore begins the second M,
    // and its alpha of hex 80 is 128 of 255.
    ASSERT_EQ(ui.mesh().run(0).vertices.size(), 8u);
    EXPECT_EQ(ui.mesh().run(0).vertices[0].color, Color(1.0f));
    EXPECT_NEAR(ui.mesh().run(0).vertices[4].color.r, 1.0f, 1e-4f);
    EXPECT_NEAR(ui.mesh().run(0).vertices[4].color.g, 0.0f, 1e-4f);
    EXPECT_NEAR(ui.mesh().run(0).vertices[4].color.a, 128.0f / 255.0f, 1e-4f);
}

TEST_F(UiTextTest, BestFitShrinksToTheRectButNotPastTheMinimum) {
    ASSERT_TRUE(h.LoadScene(R"({"name": "T", "objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "L", "components": [{"type": "RectTransform", "sizeDelta": [200, 60]},
            {"type": "Text", "text": "MMMMMMMMMM", "fontSize": 40, "bestFit": true, "minFontSize": 12}]}]}]})"));
    auto* text = h.engine().Find("/C/L")->GetComponent<Text>();
    // The chosen size is bracketed instead of fixed, as it depends on the font: a maximum of 39
    // says no more than that a size of 40 had to shrink.
    struct Case {
        std::string text;
        bool wrap;
        float minSize, maxSize;
    };
    const Case cases[] = {
        {"MM", false, 40, 40},                  // fits already
        {"MMMMMMMMMM", false, 12, 39},          // one long line shrinks to the width
        {"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", false, 12, 12},  // stops at the minimum
        {"MM MM MM MM MM MM MM MM", true, 12, 39},  // wrapped lines shrink to the height
    };
    for (const Case& c : cases) {
        text->text = c.text;
        text->wrap = c.wrap;
        // Measured before the size is read, so that shownFontSize() belongs to this row's text and
        // not to the previous one.
        UiRect ink = Ink();
        EXPECT_GE(text->shownFontSize(), c.minSize) << c.text;
        EXPECT_LE(text->shownFontSize(), c.maxSize) << c.text;
        // Skips the rows with one exact size, above all the one stuck at the minimum, whose text
        // may still stick out. The limits are the 200 x 60 rect plus 10 for glyph edges.
        if (c.maxSize > c.minSize) {
            EXPECT_LE(ink.size.x, 210.0f) << c.text;
            EXPECT_LE(ink.size.y, 70.0f) << c.text;
        }
    }
    text->bestFit = false;
    text->wrap = false;
    text->text = "MMMMMMMMMM";
    EXPECT_GT(Ink().size.x, 300.0f) << "without wrap or best fit the line overflows the rect";
    EXPECT_EQ(text->shownFontSize(), 40.0f);
}

TEST_F(UiTextTest, FormatFillsSlotsAndKeepsBadOnesAsWritten) {
    struct Case {
        std::string pattern;
        std::string expected;
    };
    // Slots count from zero: 0 is 7, 1 is 5, 2 is the name and 3 is 2.345. Index 9 in the table
    // has no argument, so that slot stays as written.
    const std::initializer_list<TextArg> args = {7LL, 5LL, std::string("Ace"), 2.345};
    const Case cases[] = {
        {"{0}", "7"},
        {"{0:00}:{1:00}", "07:05"},
        {"{2} has {0} kills", "Ace has 7 kills"},
        {"{3:0.0}", "2.3"},
        {"{3:00.00}", "02.35"},
        {"{{0}} {0}", "{0} 7"},
        {"{9}", "{9}"},
        {"{x}", "{x}"},
        {"{0:ab}", "{0:ab}"},
        {"{0", "{0"},
        {"no slots", "no slots"},
    };
    // Zeros before the point set the least number of digits and those after it the exact number of
    // decimals, so 2.345 becomes 2.3 with 0.0 and 02.35 with 00.00. Doubled braces stand for one
    // literal brace.
    for (const Case& c : cases) EXPECT_EQ(FormatText(c.pattern, args), c.expected) << c.pattern;
    EXPECT_EQ(FormatText("{0:00}", {123LL}), "123") << "a pattern pads, never cuts";
}

}  // namespace
}  // namespace sky

#include <gtest/gtest.h>

#include "Harness.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/Canvas.h"
#include "ui/RegisterUiTypes.h"
#include "ui/Text.h"
#include "ui/UiMesh.h"
#include "ui/UiSystem.h"

namespace sky {
namespace {

class UiTextTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterUiTypes(h.engine().types()); }
    Font& Latin() {
        Font* f = fonts.Get(FontLibrary::kLatin);
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Screen bounds of every glyph the UI built.
    UiRect Ink() {
        ui.Build();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (size_t r = 0; r < ui.mesh().runCount(); ++r)
            for (const auto& v : ui.mesh().run(r).vertices) {
                lo = glm::min(lo, glm::vec2(v.position));
                hi = glm::max(hi, glm::vec2(v.position));
            }
        return {lo, hi - lo};
    }

    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    test::Harness h;
    UiSystem ui{fonts};
};

TEST_F(UiTextTest, WrapBreaksAtSpacesOrBetweenCjkAndKeepsExplicitBreaks) {
    Font& f = Latin();
    float m = f.GetGlyph('M').advance;  // at the base size, one em-ish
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
    for (int a = 0; a < 9; ++a) {
        text->alignment = static_cast<TextAnchor>(a);
        UiRect ink = Ink();
        int column = a % 3, row = a / 3;
        std::string what = "alignment " + std::to_string(a);
        ASSERT_GT(ink.size.x, 60.0f) << what;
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
    EXPECT_GT(ink.size.y, 1.8f * oneLine) << "onto more lines";
}

TEST_F(UiTextTest, ShapesJoinAnyRunAndOnlyAChangeOfFontStartsANewOne) {
    auto item = [](const std::string& name, const std::string& font) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]}, {"type": "Image"}],
                   "children": [{"name": "L", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Go", "font": ")" + font + R"("}]}]})";
    };
    ASSERT_TRUE(h.LoadScene(R"({"name": "T", "objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [)" +
                            item("A", "SkyhookSans") + "," + item("B", "SkyhookSans") + "," + item("C", "SkyhookCJK") + "," +
                            item("D", "SkyhookCJK") + "," + item("E", "SkyhookSans") + "]}]}"));
    ui.Build();
    ASSERT_EQ(ui.mesh().runCount(), 3u) << "Latin, CJK, Latin: the panels between ride along";
    EXPECT_EQ(ui.mesh().run(0).font, fonts.Get(FontLibrary::kLatin));
    EXPECT_EQ(ui.mesh().run(1).font, fonts.Get(FontLibrary::kCjk));
    EXPECT_EQ(ui.mesh().run(2).font, fonts.Get(FontLibrary::kLatin));
}

}  // namespace
}  // namespace sky

/*
 * Follows pictures from PNG files through the atlas and a JSON scene into the UI mesh. Tests write
 * their scene as text, load it through the engine and call ui.Build(), then read the runs of
 * ui.mesh(): the font and picture of a run, and the position, uv and colour of its vertices.
 * Nothing is drawn, so the checks are on mesh data and log lines. The packing test works on an
 * atlas of its own, while the others compare runs with SpriteAtlas::Shared(), the one they expect
 * the components to draw from.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "Harness.h"
#include "SpriteArt.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "render/Renderer.h"
#include "ui/Image.h"
#include "ui/RawImage.h"
#include "ui/RegisterUiTypes.h"
#include "ui/SpriteAtlas.h"
#include "ui/UiMesh.h"
#include "ui/UiSystem.h"

namespace sky {
namespace {

// Members are built from top to bottom and destroyed in reverse. The art therefore points the
// asset root at its pictures before the engine exists and takes them away last, and fonts outlives
// the ui built on it.
class SpriteTest : public ::testing::Test {
protected:
    // The type names in a scene must be known before the first Load.
    void SetUp() override { RegisterUiTypes(h.engine().types()); }
    // Wraps the children, JSON objects joined by commas, in one canvas named C and returns the
    // load's message. An empty string stands for success here. The name ui.json is what error
    // messages start with.
    std::string Load(const std::string& children) {
        return h.engine()
            .LoadSceneFromText(R"({"name": "T", "objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [)" +
                                   children + "]}]}",
                               "ui.json")
            .message();
    }
    // The components go in as complete JSON objects, joined by commas if there are several; the
    // RectTransform is put in front of them.
    static std::string Widget(const std::string& name, const std::string& components, const std::string& size = "[200, 200]") {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": )" + size + "}, " + components + "]}";
    }
    // Looks in the shared atlas, so the page address of the result can be compared with the
    // picture of a run.
    const Sprite& Art(const char* name) {
        auto s = SpriteAtlas::Shared().Find(name);
        EXPECT_TRUE(s.ok()) << s.message();
        return **s;
    }

    test::SpriteArt art;
    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    test::Harness h;
    UiSystem ui{fonts};
};

TEST_F(SpriteTest, SpritesPackOntoSharedPagesWithTheirEdgesRepeatedAndANewPageOnlyWhenFull) {
    // A fresh atlas, so the page counts below do not depend on what other tests loaded into the
    // shared one.
    SpriteAtlas atlas;
    auto flag = atlas.Find("Flag");
    auto dot = atlas.Find("Icons/Dot");
    ASSERT_TRUE(flag.ok() && dot.ok()) << flag.message() << dot.message();
    // Compares addresses: the second lookup has to hand back the same sprite, not an equal copy.
    EXPECT_EQ(*atlas.Find("Flag"), *flag) << "loaded once";
    EXPECT_EQ(atlas.pageCount(), 1u);
    EXPECT_EQ((*flag)->page, (*dot)->page);
    EXPECT_EQ((*flag)->size, glm::ivec2(4, 2));

    const float page = SpriteAtlas::kPageSize;
    for (const Sprite* s : {*flag, *dot}) {
        // uv runs over the whole page, so its extent times the page size is the sprite's size in
        // texels: 4 x 2 for the flag, without the gutter.
        EXPECT_NEAR((s->uvMax.x - s->uvMin.x) * page, static_cast<float>(s->size.x), 1e-3f);
        EXPECT_NEAR((s->uvMax.y - s->uvMin.y) * page, static_cast<float>(s->size.y), 1e-3f);
    }
    const Sprite& a = **flag;
    const Sprite& b = **dot;
    // Two rectangles are apart if one ends before the other begins on at least one axis; touching
    // edges count as apart.
    const bool apart = a.uvMax.x <= b.uvMin.x || b.uvMax.x <= a.uvMin.x || a.uvMax.y <= b.uvMin.y || b.uvMax.y <= a.uvMin.y;
    EXPECT_TRUE(apart) << "no overlap";

    // Page rows run bottom first, so the flag's white lower-left texel sits at uvMin, its
    // red upper-left one a row above; the gutter repeats them.
    auto texel = [&](int x, int y) {
        const auto& px = atlas.page(0).rgba;
        // The page is one array of rows with four bytes to a texel, hence the factor of 4 after
        // the row and column are combined.
        const size_t i = (static_cast<size_t>(y) * SpriteAtlas::kPageSize + x) * 4;
        return glm::ivec4(px[i], px[i + 1], px[i + 2], px[i + 3]);
    };
    const glm::ivec2 o(a.uvMin * page);
    EXPECT_EQ(texel(o.x, o.y), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(texel(o.x, o.y + 1), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(texel(o.x + 3, o.y + 1), glm::ivec4(0, 255, 0, 255));
    // A full gutter left of and below the first texel, the nearest texel of the flag is still its
    // white lower-left one.
    EXPECT_EQ(texel(o.x - SpriteAtlas::kGutter, o.y - SpriteAtlas::kGutter), glm::ivec4(255, 255, 255, 255)) << "gutter corner";
    // Column 3 and row 1 are the flag's last, so this is the opposite corner of the gutter and
    // repeats the green upper-right texel.
    EXPECT_EQ(texel(o.x + 3 + SpriteAtlas::kGutter, o.y + 1 + SpriteAtlas::kGutter), glm::ivec4(0, 255, 0, 255));

    // Two pictures of more than half a page cannot share one.
    art.Write("Wide1", 1100, 1100, [](int, int) { return glm::u8vec4(255); });
    // Side by side or stacked, the two need 2200 texels, and a picture 2100 wide is already too
    // much for a page.
    art.Write("Wide2", 1100, 1100, [](int, int) { return glm::u8vec4(255); });
    ASSERT_TRUE(atlas.Find("Wide1").ok());
    EXPECT_EQ(atlas.pageCount(), 1u) << "fits beside the small ones";
    ASSERT_TRUE(atlas.Find("Wide2").ok());
    EXPECT_EQ(atlas.pageCount(), 2u);
    // Sprites point at their page, so adding a page must not move the earlier ones in memory.
    EXPECT_EQ((*atlas.Find("Icons/Dot"))->page, &atlas.page(0)) << "earlier sprites stay where they were";
}

TEST_F(SpriteTest, PicturesThatDoNotLoadFailTheSceneNamingObjectAndField) {
    // One broken field and the parts its error must contain. An empty message is found in every
    // string, so the last row checks no more than the field's name.
    struct Case {
        const char* component;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "Image", "sprite": "Nope"})", "field 'Image.sprite'", "no sprite 'Nope'"},
        {R"({"type": "Image", "sprite": 5})", "field 'Image.sprite'", "expected a string"},
        {R"({"type": "Image", "sprite": "../Sprites/Flag"})", "field 'Image.sprite'", "outside the assets"},
        {R"({"type": "Image", "sprite": "Broken"})", "field 'Image.sprite'", "sprite 'Broken'"},
        {R"({"type": "Image", "sprite": "Huge"})", "field 'Image.sprite'", "RawImage"},
        {R"({"type": "Image", "preserveAspect": "yes"})", "field 'Image.preserveAspect'", "true or false"},
        {R"({"type": "RawImage", "texture": "Nope"})", "field 'RawImage.texture'", "no sprite 'Nope'"},
        {R"({"type": "RawImage", "color": "red"})", "field 'RawImage.color'", ""},
    };
    for (const Case& c : cases) {
        std::string err = Load(Widget("W", c.component));
        // Position 0 means the error begins with the file's name, not just that it mentions it.
        EXPECT_EQ(err.find("ui.json"), 0u) << err;
        EXPECT_NE(err.find("W'"), std::string::npos) << err;
        EXPECT_NE(err.find(c.field), std::string::npos) << c.component << " gave: " << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.component << " gave: " << err;
        // The canvas itself was valid, yet it must not remain when a component inside it fails.
        EXPECT_EQ(h.engine().Find("/C"), nullptr) << "nothing half-loaded";
    }
    EXPECT_EQ(Load(Widget("W", R"({"type": "RawImage", "texture": "Huge"})")), "") << "whole pictures may be larger than a page";
}

TEST_F(SpriteTest, SpritesBatchWithShapesAndTextWhileARawImageStartsItsOwnRun) {
    // The siblings are drawn in this order. Panel, Icon, Label and Star can share a run because
    // shapes, sprites of one page and Latin glyphs mix; Photo brings a picture of its own, and the
    // plain After has no reason to leave that run.
    ASSERT_EQ(Load(Widget("Panel", R"({"type": "Image"})") + "," + Widget("Icon", R"({"type": "Image", "sprite": "Flag"})") + "," +
                   Widget("Label", R"({"type": "Text", "text": "Go"})") + "," +
                   Widget("Star", R"({"type": "Image", "sprite": "Icons/Dot", "shape": "Circle"})") + "," +
                   Widget("Photo", R"({"type": "RawImage", "texture": "Photo"})") + "," + Widget("After", R"({"type": "Image"})")),
              "");
    ui.Build();
    ASSERT_EQ(ui.mesh().runCount(), 2u);
    EXPECT_EQ(ui.mesh().run(0).image.picture, Art("Flag").page);
    EXPECT_EQ(ui.mesh().run(0).font, fonts.Get(FontLibrary::kLatin));
    EXPECT_EQ(ui.mesh().run(1).image.picture, *SpriteAtlas::Shared().Picture("Photo"));
    const auto& photo = ui.mesh().run(1).vertices;
    // The photo's quad is vertices 0 to 3, with 0 and 2 at opposite corners. Vertex 4 is then the
    // first of the panel behind it, and its z marks it as solid colour instead of picture.
    ASSERT_GT(photo.size(), 4u) << "the panel after it rides along";
    EXPECT_EQ(photo[0].position.z, Renderer::kImageZ);
    EXPECT_EQ(photo[0].uv, glm::vec2(0.0f)) << "the whole picture";
    EXPECT_EQ(photo[2].uv, glm::vec2(1.0f));
    EXPECT_EQ(photo[4].position.z, Renderer::kSolidZ);
}

TEST_F(SpriteTest, TheDrawnPictureKeepsItsShapeOnRequestAndFillsCutItsTexelsToo) {
    // Keeping the aspect turns the 200 x 200 square into 200 x 100 centred on y 360, so 310..410.
    // Half a horizontal fill then ends at x 640 and halfway across the sprite. A vertical quarter
    // without the aspect is 50 of 200 high, so 260..310.
    struct Case {
        const char* fields;
        glm::vec2 lo, hi;      // expected screen bounds of the geometry, soft edge aside
        glm::vec2 uvFraction;  // how far across the sprite the largest uv reaches
    };
    // A 200 x 200 rect in the middle of the 1280 x 720 screen; the flag is twice as wide as high.
    const Case cases[] = {
        {R"("preserveAspect": false)", {540, 260}, {740, 460}, {1, 1}},
        {R"("preserveAspect": true)", {540, 310}, {740, 410}, {1, 1}},
        {R"("preserveAspect": true, "fill": "Horizontal", "fillAmount": 0.5)", {540, 310}, {640, 410}, {0.5f, 1}},
        {R"("fill": "Vertical", "fillAmount": 0.25)", {540, 260}, {740, 310}, {1, 0.25f}},
    };
    const Sprite& flag = Art("Flag");
    for (const Case& c : cases) {
        ASSERT_EQ(Load(Widget("I", std::string(R"({"type": "Image", "sprite": "Flag", )") + c.fields + "}")), "");
        ui.Build();
        ASSERT_EQ(ui.mesh().runCount(), 1u);
        // The bounds start inside out, so the first vertex replaces them all.
        glm::vec2 lo(1e9f), hi(-1e9f), uvHi(-1e9f);
        for (const auto& v : ui.mesh().run(0).vertices) {
            ASSERT_EQ(v.position.z, Renderer::kImageZ);
            lo = glm::min(lo, glm::vec2(v.position));
            hi = glm::max(hi, glm::vec2(v.position));
            uvHi = glm::max(uvHi, v.uv);
            EXPECT_TRUE(v.uv.x >= flag.uvMin.x - 1e-6f && v.uv.y >= flag.uvMin.y - 1e-6f) << "inside the sprite";
        }
        EXPECT_NEAR(lo.x, c.lo.x, 0.6f) << c.fields;
        EXPECT_NEAR(lo.y, c.lo.y, 0.6f) << c.fields;
        EXPECT_NEAR(hi.x, c.hi.x, 0.6f) << c.fields;
        EXPECT_NEAR(hi.y, c.hi.y, 0.6f) << c.fields;
        // Turns the largest uv from page space back into a share of the sprite: 0 at uvMin, 1 at
        // uvMax. A fill that squeezed the picture instead of cutting it would still reach 1.
        glm::vec2 reach = (uvHi - flag.uvMin) / (flag.uvMax - flag.uvMin);
        EXPECT_NEAR(reach.x, c.uvFraction.x, 1e-3f) << c.fields;
        EXPECT_NEAR(reach.y, c.uvFraction.y, 1e-3f) << c.fields;
    }
}

TEST_F(SpriteTest, ANameSetFromCodeThatDoesNotLoadWarnsOnceAndLeavesAPlainShape) {
    ASSERT_EQ(Load(Widget("I", R"({"type": "Image"})") + "," + Widget("R", R"({"type": "RawImage"})")), "");
    Image* image = h.engine().Find("/C/I")->GetComponent<Image>();
    RawImage* raw = h.engine().Find("/C/R")->GetComponent<RawImage>();
    // Setting the field directly skips the checks of a scene load, so the bad name first comes to
    // light in Build.
    image->sprite = "Missing";
    raw->texture = "Gone";
    ui.Build();
    // The second build meets the same bad names again and must stay silent about them.
    ui.Build();
    auto count = [&](const std::string& part) {
        return std::count_if(h.log().lines().begin(), h.log().lines().end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("no sprite 'Missing'"), 1) << "once, not every frame";
    EXPECT_EQ(count("no sprite 'Gone'"), 1);
    EXPECT_TRUE(h.log().ContainsPart("'C/I'")) << "the warning names the object";
    ASSERT_EQ(ui.mesh().runCount(), 1u);
    EXPECT_TRUE(ui.mesh().run(0).image.empty());
    for (const auto& v : ui.mesh().run(0).vertices) EXPECT_EQ(v.position.z, Renderer::kSolidZ) << "the shape, nothing of the raw image";

    // A name that failed must not block the next one: the same components pick up good names at
    // the next build.
    image->sprite = "Flag";
    raw->texture = "Photo";
    ui.Build();
    ASSERT_EQ(ui.mesh().runCount(), 2u);
    EXPECT_EQ(ui.mesh().run(0).image.picture, Art("Flag").page);
    EXPECT_EQ(ui.mesh().run(1).image.picture, *SpriteAtlas::Shared().Picture("Photo"));
}

}  // namespace
}  // namespace sky

/*
 * Draws complete UI scenes with the real renderer and reads single pixels back. A test loads
 * canvases through Show(), runs one engine frame, in which the render system calls the ui as its
 * screen pass, and then samples with At() and Lit(). Pixels count from the lower-left corner with
 * y upwards, so a rect in canvas units divided by four gives the pixels it covers. Without a GL
 * context SetUp leaves render and ui empty, so tests begin with SKY_REQUIRE_GL before they touch
 * either.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "Harness.h"
#include "SpriteArt.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "render/Gl.h"
#include "render/MaterialLibrary.h"
#include "render/RenderTarget.h"
#include "render/RenderSettings.h"
#include "render/scene/RegisterRenderTypes.h"
#include "render/scene/RenderSystem.h"
#include "ui/RawImage.h"
#include "ui/RegisterUiTypes.h"
#include "ui/UiSystem.h"

namespace sky {
namespace {

// A black screen of 320 x 180: a quarter of the 1280 x 720 reference, so canvas units are
// four to a pixel.
class UiPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ctx.ok()) return;
        // The library is static state that an earlier test in the same process may have filled.
        MaterialLibrary::Clear();
        RegisterRenderTypes(h.engine().types());
        RegisterUiTypes(h.engine().types());
        render = std::make_unique<RenderSystem>(ctx.renderer.get());
        render->SetPresent(false);
        ui = std::make_unique<UiSystem>(ctx.renderer->fonts());
        // The callback runs later, during a frame, and reaches ui through this, so ui has to stay
        // in place for as long as render draws.
        render->SetScreenPass([this](Renderer& r) { ui->Draw(r); });
        h.engine().AddSystem(ui.get());
        h.engine().AddSystem(render.get());
    }
    void TearDown() override {
        if (!ctx.ok()) return;
        // The engine was given plain pointers and, being declared earlier, outlives both systems.
        // They must be taken out before the unique_ptrs destroy them.
        h.engine().RemoveSystem(render.get());
        h.engine().RemoveSystem(ui.get());
        // These settings are static too; resetting them keeps one test's scene from colouring the
        // next.
        RenderSettings::ResetCurrent();
    }
    // Puts a camera that clears to black in front of the canvases, so a pixel that no widget
    // covers reads as 0.
    bool Show(const std::string& canvases) {
        return h.LoadScene(R"({"name": "T", "objects": [
            {"name": "Cam", "components": [{"type": "Camera", "clearMode": "SolidColor", "backgroundColor": "#000000"}]},)" +
                           canvases + "]}");
    }
    // Leaves out alpha, so colours compare as plain RGB.
    glm::ivec3 At(int x, int y) { return glm::ivec3(ctx.renderer->ReadPixel(x, y)); }
    // Pixels of the box brighter than a little in any channel.
    int Lit(int x0, int y0, int x1, int y1) {
        int n = 0;
        // The upper bounds are exclusive. The limit of 40 out of 255 leaves out the faintest edge
        // pixels of glyphs.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += std::max({At(x, y).r, At(x, y).g, At(x, y).b}) > 40;
        return n;
    }

    // Declared first and so destroyed last: the context is still there when render and ui are
    // destroyed, and ui uses the fonts of its renderer.
    test::GlTestContext ctx{320, 180};
    test::Harness h;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<UiSystem> ui;
};

// The rect is a list of fields without braces, since it lands inside the RectTransform object;
// extra is one or more complete components.
std::string Widget(const std::string& name, const std::string& rect, const std::string& extra) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", )" + rect + "}, " + extra + "]}";
}

// From the lower-left corner, canvas units.
std::string Corner(int x, int y, int w, int h) {
    // With anchors and pivot all at the corner, position and size read directly as a box:
    // Corner(40, 40, 400, 200) covers pixels 10..110 by 10..60.
    return R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "]";
}

TEST_F(UiPixelTest, ShapesFillsGroupsAndTextLandWhereTheLayoutPutsThem) {
    SKY_REQUIRE_GL(ctx);
    // 320 / 1280 and 180 / 720 are both a quarter, so the scale is the same whichever side the
    // canvas matches.
    ASSERT_TRUE(Show(R"({"name": "Screen", "components": [{"type": "Canvas", "match": 1}], "children": [)" +
                     Widget("Red", Corner(40, 40, 400, 200), R"({"type": "Image", "color": "#ff0000"})") + "," +
                     Widget("Faded", Corner(40, 400, 200, 200), R"({"type": "Image", "color": "#ff0000"}, {"type": "CanvasGroup", "alpha": 0.5})") + "," +
                     Widget("Dot", R"("sizeDelta": [240, 240])", R"({"type": "Image", "shape": "Circle", "color": "#00ff00"})") + "," +
                     Widget("Bar", Corner(840, 600, 400, 80), R"({"type": "Image", "color": "#0000ff", "fill": "Horizontal", "fillAmount": 0.5})") + "," +
                     Widget("Timer", Corner(880, 80, 240, 240), R"({"type": "Image", "shape": "Circle", "color": "#ffffff", "fill": "Radial", "fillAmount": 0.25})") + "," +
                     Widget("Frame", Corner(500, 480, 240, 160), R"({"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 40, "outline": 20, "color": "#ffffff"})") + "," +
                     Widget("Label", Corner(40, 300, 400, 80), R"({"type": "Text", "text": "MMMM", "fontSize": 60, "alignment": "MiddleLeft", "color": "#ffff00"})") +
                     "]}"));
    h.Frames(1);

    EXPECT_EQ(At(60, 35), glm::ivec3(255, 0, 0)) << "inside the red panel (10..110, 10..60)";
    EXPECT_EQ(At(112, 35), glm::ivec3(0)) << "right of it";
    EXPECT_EQ(At(60, 62), glm::ivec3(0)) << "above it";
    glm::ivec3 faded = At(35, 125);
    // Half of 255 is 127.5; the margin of 6 allows for rounding and blending.
    EXPECT_NEAR(faded.r, 128, 6) << "a group at half alpha halves the red over black";

    EXPECT_EQ(At(160, 90), glm::ivec3(0, 255, 0)) << "circle centre";
    // The circle has radius 30. This point is about 38 from the centre, yet 27 along each axis is
    // within the box, so a square drawn by mistake would show up here.
    EXPECT_EQ(At(160 + 27, 90 + 27), glm::ivec3(0)) << "inside its box, outside its round edge";
    EXPECT_EQ(At(160 + 28, 90), glm::ivec3(0, 255, 0)) << "just inside its right edge";

    EXPECT_EQ(At(215, 160), glm::ivec3(0, 0, 255)) << "the filled half of the bar (210..310)";
    EXPECT_EQ(At(275, 160), glm::ivec3(0)) << "the empty half";

    // The timer's circle is centred on (250, 50), radius 30: a quarter turn from the top,
    // clockwise, keeps the upper-right quarter.
    EXPECT_EQ(At(262, 62), glm::ivec3(255)) << "upper right";
    EXPECT_EQ(At(238, 62), glm::ivec3(0)) << "upper left";
    EXPECT_EQ(At(262, 38), glm::ivec3(0)) << "lower right";

    // Halfway up the frame (120..160), clear of the rounded corners. An outline of 20 units is 5
    // pixels wide.
    EXPECT_EQ(At(127, 140), glm::ivec3(255)) << "outline's left side (125..130)";
    EXPECT_EQ(At(155, 140), glm::ivec3(0)) << "the outline's hole";

    EXPECT_GT(Lit(10, 75, 110, 95), 100) << "the label's glyphs";
    // The box ends below row 100, where the faded panel begins and would count as lit.
    EXPECT_EQ(Lit(10, 96, 110, 99), 0) << "nothing above the label's line";

    auto file = std::filesystem::temp_directory_path() / "skyhook_ui_test_shot.png";
    std::string error;
    // Checks that saving reports success; the contents of the picture are not compared.
    EXPECT_TRUE(ctx.renderer->SaveScreenshot(file, &error)) << error;
}

TEST_F(UiPixelTest, HigherSortOrderDrawsOnTopAndLaterSiblingsCoverEarlier) {
    SKY_REQUIRE_GL(ctx);
    // Anchors at both corners with no extra size make the widget exactly as large as its parent.
    const std::string full = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])";
    // Over is listed before Under, so drawing in the listed order would hide it; the sort order
    // has to lift it. In pixels, blue covers x 0..160 and green y 0..90, while red fills the
    // screen.
    ASSERT_TRUE(Show(R"({"name": "Over", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [)" +
                     Widget("Blue", Corner(0, 0, 640, 720), R"({"type": "Image", "color": "#0000ff"})") + "]}," +
                     R"({"name": "Under", "components": [{"type": "Canvas"}], "children": [)" +
                     Widget("Red", full, R"({"type": "Image", "color": "#ff0000"})") + "," +
                     Widget("Green", Corner(0, 0, 1280, 360), R"({"type": "Image", "color": "#00ff00"})") + "]}"));
    h.Frames(1);
    // All three overlap at the first point. The second is right of blue, leaving green over red,
    // and the third is above green as well, leaving red alone.
    EXPECT_EQ(At(40, 40), glm::ivec3(0, 0, 255)) << "the later-loaded canvas of higher order is on top";
    EXPECT_EQ(At(280, 40), glm::ivec3(0, 255, 0)) << "a later sibling covers the earlier";
    EXPECT_EQ(At(280, 160), glm::ivec3(255, 0, 0));
    EXPECT_LE(ctx.renderer->stats().drawCalls, 2) << "solid shapes share one draw call (plus the clear)";
}

TEST_F(UiPixelTest, AMaskCutsItsChildrenAtItsEdge) {
    SKY_REQUIRE_GL(ctx);
    // The child starts 200 units left of its parent and is 1200 wide, so unclipped it would cover
    // pixels 50..350. The probes at 95 and 205 lie within that, which makes black there the work
    // of the mask.
    ASSERT_TRUE(Show(R"({"name": "Screen", "components": [{"type": "Canvas"}], "children": [
        {"name": "View", "components": [{"type": "RectTransform", )" + Corner(400, 200, 400, 200) + R"(}, {"type": "Mask"}], "children": [)" +
                     Widget("Wide", Corner(-200, 0, 1200, 200), R"({"type": "Image", "color": "#ff0000"})") + "]}," +
                     Widget("Free", Corner(0, 600, 200, 100), R"({"type": "Image", "color": "#00ff00"})") + "]}"));
    h.Frames(1);
    EXPECT_EQ(At(150, 75), glm::ivec3(255, 0, 0)) << "inside the mask (100..200, 50..100)";
    EXPECT_EQ(At(95, 75), glm::ivec3(0)) << "left of the mask, where the child reaches";
    EXPECT_EQ(At(205, 75), glm::ivec3(0)) << "right of it";
    // Free is a sibling of the masked view, so this shows that clipping ends with the mask's own
    // children.
    EXPECT_EQ(At(20, 160), glm::ivec3(0, 255, 0)) << "drawn after the mask, unclipped";
}

TEST_F(UiPixelTest, SpritesAndRawImagesShowTheirTexelsUpRightAndTinted) {
    SKY_REQUIRE_GL(ctx);
    // Must exist before Show, because the sprite names are looked up under the asset root it sets.
    test::SpriteArt art;
    ASSERT_TRUE(Show(R"({"name": "Screen", "components": [{"type": "Canvas", "match": 1}], "children": [)" +
                     Widget("Flag", Corner(40, 40, 400, 200), R"({"type": "Image", "sprite": "Flag", "color": "#ffff00"})") + "," +
                     Widget("Photo", Corner(600, 40, 400, 200), R"({"type": "RawImage", "texture": "Photo"})") + "," +
                     Widget("Preview", Corner(600, 400, 200, 200), R"({"type": "RawImage", "color": "#ff0000"})") + "]}"));
    auto target = RenderTarget::Create(8, 8, false);
    // Clearing the bound target to white makes a picture with known texels that comes from no
    // file.
    target->Bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // A scene can name a picture file but not a live texture, so this one is handed over after
    // loading. The target stays in scope until the frame has been drawn.
    h.engine().Find("Screen/Preview")->GetComponent<RawImage>()->SetTexture(target->color());
    h.Frames(1);

    // The flag covers pixels 10..110 x 10..60, a texel every 25 pixels; a yellow tint keeps
    // red and green, turns white yellow and blue black.
    EXPECT_EQ(At(22, 47), glm::ivec3(255, 0, 0)) << "upper left";
    EXPECT_EQ(At(97, 47), glm::ivec3(0, 255, 0)) << "upper right";
    EXPECT_EQ(At(22, 22), glm::ivec3(255, 255, 0)) << "lower left";
    EXPECT_EQ(At(97, 22), glm::ivec3(0)) << "lower right";
    EXPECT_EQ(At(112, 35), glm::ivec3(0)) << "nothing past its edge";

    EXPECT_EQ(At(170, 35), glm::ivec3(255, 0, 255)) << "the photo's left half (150..250)";
    EXPECT_EQ(At(230, 35), glm::ivec3(0, 255, 255));
    EXPECT_EQ(At(175, 125), glm::ivec3(255, 0, 0)) << "a white render target under a red tint";
    // Three different pictures need a draw call each, and the clear makes four.
    EXPECT_LE(ctx.renderer->stats().drawCalls, 4) << "atlas, photo, target (plus the clear)";
}

}  // namespace
}  // namespace sky

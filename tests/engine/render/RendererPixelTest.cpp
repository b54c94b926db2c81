/*
 * Draws small scenes into a hidden 160 by 120 window and checks single pixels against colours
 * worked out by hand. The fixture sets up light and sky so that a surface facing the camera shows
 * its own material colour. A test submits its draws between BeginCamera and EndCamera, closes the
 * frame and only then reads pixels, whose rows count from the bottom. Render settings and shader
 * globals are shared by all tests, so the fixture resets them before and after each one.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "GlTestContext.h"
#include "render/Font.h"
#include "render/GpuMesh.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/ParticleEmitter.h"
#include "render/ParticlePresets.h"
#include "render/RenderSettings.h"
#include "render/ShaderGlobals.h"
#include "render/TextLayout.h"
#include "render/Texture.h"

namespace sky {
namespace {

// Camera at the origin looking along +z at boxes placed on the axis.
class RendererPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::ResetCurrent();
        ShaderGlobals::Reset();
        auto& s = RenderSettings::current();
        s.fog = false;
        s.sunDirection = {0, 0, 1};  // straight from the camera: front faces fully lit
        s.sunColor = glm::vec4(1);
        // Half sun plus half ambient adds up to 1 on a face turned to the camera, so a red box
        // reads as full red.
        s.sunIntensity = 0.5f;
        s.ambientColor = glm::vec4(1);
        s.ambientIntensity = 0.5f;
        // Equal horizon and zenith make the sky one flat colour, so a sky check does not depend on
        // the height of its pixel.
        s.skyHorizon = s.skyZenith = {0.2f, 0.4f, 0.9f, 1};
    }
    void TearDown() override { RenderSettings::ResetCurrent(); ShaderGlobals::Reset(); }

    // Width and height keep their defaults here. A test that projects points itself has to set
    // them to the window's size.
    CameraView Camera() const {
        CameraView v;
        v.fieldOfView = 60;
        v.farClip = 500;
        return v;
    }
    // The scale applies first and the translation second, so size does not move the box away from
    // p.
    glm::mat4 BoxAt(glm::vec3 p, float size) const { return glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(size)); }
    glm::vec4 Center() { return glm::vec4(ctx.renderer->ReadPixel(80, 60)) / 255.0f; }

    // Without GL the renderer pointer is null, so each test calls SKY_REQUIRE_GL before it
    // dereferences it. The macro returns from the function it stands in, so it belongs in the test
    // body.
    test::GlTestContext ctx{160, 120};
};

// Compares colour only; alpha is dropped.
float Distance(glm::vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

TEST_F(RendererPixelTest, RedBoxInTheCentreIsRedAndTheSkyAroundItIsSky) {
    SKY_REQUIRE_GL(ctx);
    Renderer& r = *ctx.renderer;
    Material red;
    red.SetColor({1, 0, 0, 1});
    r.BeginFrame();
    r.BeginCamera(Camera());
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), red, BoxAt({0, 0, 5}, 1));
    r.EndCamera();
    r.EndFrame(false);
    glm::vec4 c = Center();
    EXPECT_NEAR(c.r, 1.0f, 0.02f);
    EXPECT_LT(c.g, 0.02f);
    EXPECT_LT(c.b, 0.02f);
    // The box's front face at depth 4.5 reaches about 12 pixels from the centre, to row 72 or so,
    // which leaves row 115 to the sky.
    glm::vec4 top = glm::vec4(r.ReadPixel(80, 115)) / 255.0f;
    EXPECT_LT(Distance(top, {0.2f, 0.4f, 0.9f, 1}), 0.02f);
}

TEST_F(RendererPixelTest, FogPullsAFarBoxTowardsTheFogColour) {
    SKY_REQUIRE_GL(ctx);
    Renderer& r = *ctx.renderer;
    auto& s = RenderSettings::current();
    s.fog = true;
    s.fogColor = {0.8f, 0.8f, 0.8f, 1};
    s.fogStart = 10;
    s.fogEnd = 100;
    Material red;
    red.SetColor({1, 0, 0, 1});
    auto draw = [&](float z) {
        r.BeginFrame();
        r.BeginCamera(Camera());
        r.DrawMesh(*r.Primitive(PrimitiveShape::Box), red, BoxAt({0, 0, z}, z * 0.2f));  // same size on screen
        r.EndCamera();
        r.EndFrame(false);
        return Center();
    };
    // The front faces are at 4.5, 49.5 and 135: before the fog starts, inside its range and past
    // its end.
    glm::vec4 nearBox = draw(5), midBox = draw(55), farBox = draw(150);
    EXPECT_NEAR(nearBox.r, 1.0f, 0.02f);
    EXPECT_LT(Distance(midBox, s.fogColor), Distance(nearBox, s.fogColor));
    // Red has no green of its own, so green measures the fog. On a linear ramp the box centre
    // gives (55 - 10) / 90 = 0.5, but the visible front face at 49.5 gives 0.44 and a green of
    // 0.35, which leaves little of the margin.
    EXPECT_NEAR(midBox.g, 0.8f * 0.5f, 0.05f);  // halfway through the fog range
    EXPECT_LT(Distance(farBox, s.fogColor), 0.02f);
}

TEST_F(RendererPixelTest, LightmapIntensityScalesLitSurfaces) {
    SKY_REQUIRE_GL(ctx);
    Renderer& r = *ctx.renderer;
    Material grey;
    grey.SetColor({0.5f, 0.5f, 0.5f, 1});
    auto draw = [&] {
        r.BeginFrame();
        r.BeginCamera(Camera());
        r.DrawMesh(*r.Primitive(PrimitiveShape::Box), grey, BoxAt({0, 0, 5}, 1));
        r.EndCamera();
        r.EndFrame(false);
        return Center().r;
    };
    float normal = draw();
    // Changes a global and not the material, so the same grey drops from 0.5 to 0.5 * 0.5 = 0.25.
    ShaderGlobals::SetFloat("_LightmapInt", 0.5f);
    float dimmed = draw();
    EXPECT_NEAR(normal, 0.5f, 0.02f);
    EXPECT_NEAR(dimmed, 0.25f, 0.02f);
}

TEST_F(RendererPixelTest, SunSideOfABoxIsBrighterThanTheShadedSide) {
    SKY_REQUIRE_GL(ctx);
    Renderer& r = *ctx.renderer;
    RenderSettings::current().sunDirection = {-1, 0, 0};  // travels towards -x: lights +x faces
    Material white;
    // Turned by 45 degrees, the box shows two faces that meet in an upright edge at column 80.
    // Columns 70 and 90 fall on either side of it, and the left face points away from the sun.
    glm::mat4 turned = glm::rotate(BoxAt({0, 0, 4}, 1.5f), glm::radians(45.0f), glm::vec3(0, 1, 0));
    r.BeginFrame();
    r.BeginCamera(Camera());
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), white, turned);
    r.EndCamera();
    r.EndFrame(false);
    // +x is on the right of the screen, so the lit face is the right one.
    float left = r.ReadPixel(70, 60).r, right = r.ReadPixel(90, 60).r;
    EXPECT_GT(right, left + 40);
}

TEST_F(RendererPixelTest, TransparentMaterialBlendsWithWhatIsBehind) {
    SKY_REQUIRE_GL(ctx);
    Renderer& r = *ctx.renderer;
    Material red, glass("Unlit/Transparent");
    red.SetColor({1, 0, 0, 1});
    glass.SetColor({0, 0, 1, 0.5f});
    r.BeginFrame();
    r.BeginCamera(Camera());
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), glass, BoxAt({0, 0, 3}, 0.5f));  // submitted first, drawn last
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), red, BoxAt({0, 0, 6}, 2));
    r.EndCamera();
    r.EndFrame(false);
    glm::vec4 c = Center();
    // One layer of half-opaque blue over red gives 0.5 of each. Blended over the sky instead, red
    // would be only 0.5 * 0.2 = 0.1, and two layers of blue would leave 0.25.
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.b, 0.5f, 0.05f);
}

TEST_F(RendererPixelTest, PartsBatchIntoOneDrawPerMaterial) {
    SKY_REQUIRE_GL(ctx);
    Renderer& r = *ctx.renderer;
    Material a, b;
    a.SetColor({1, 0, 0, 1});
    b.SetColor({0, 1, 0, 1});
    // A round outline with many points: too big to merge, so its copies are instanced.
    std::vector<glm::vec2> disc;
    // The last angle is 299 * 0.0209 = 6.25, just short of a full turn, so the outline does not
    // repeat its first point.
    for (int i = 0; i < 300; ++i) disc.push_back({std::cos(i * 0.0209f), std::sin(i * 0.0209f)});
    MeshData discData;
    ASSERT_EQ(MeshBuilder::Extrude(disc, 0.2f, discData), "");
    // Draws are queued and sorted, so the mesh has to stay alive until the frame has ended.
    auto big = r.Upload(discData);
    r.BeginFrame();
    // The fixture's sky has a green of 0.4, or 102, which would pass the test for more than 100
    // below, so the sky is not used here.
    r.BeginCamera(Camera(), ClearMode::SolidColor);
    for (int i = 0; i < 200; ++i) {
        // The grid runs from -10 to 9 across and -5 to 4 up. Twenty columns is an even number, so
        // the materials alternate by column.
        r.DrawMesh(*r.Primitive(PrimitiveShape::Box), i % 2 ? a : b, BoxAt({i % 20 - 10, i / 20 - 5, 30}, 0.5f));
        r.DrawMesh(*r.Primitive(PrimitiveShape::Sphere), a, BoxAt({i % 20 - 10, i / 20 - 5, 31}, 0.5f));
    }
    for (int i = 0; i < 3; ++i) r.DrawMesh(*big, b, BoxAt({-2.0f + 2.0f * i, 0, 8}, 0.5f));
    r.EndCamera();
    r.EndFrame(false);
    // 200 boxes, 200 spheres and 3 discs.
    EXPECT_EQ(r.stats().meshInstances, 403);
    EXPECT_EQ(r.stats().drawCalls, 3);  // merged small parts of a, of b, and the instanced discs
    glm::vec4 disc0 = glm::vec4(r.ReadPixel(80, 60)) / 255.0f;  // the middle disc
    EXPECT_GT(disc0.g, 0.9f);
    EXPECT_LT(disc0.r, 0.1f);
    int grid = 0;  // the lower rows of merged boxes and spheres, clear of the discs
    // At depth 30 one unit is about 3.5 pixels, so the grid's lowest rows land near rows 43 to 50.
    // The discs reach only about 7 pixels from row 60.
    for (int y = 38; y < 50; ++y)
        for (int x = 45; x < 115; ++x) grid += r.ReadPixel(x, y).r > 100 || r.ReadPixel(x, y).g > 100;
    EXPECT_GT(grid, 40);
}

TEST_F(RendererPixelTest, ParticlesLinesAndTextLeaveTheirColourOnScreen) {
    SKY_REQUIRE_GL(ctx);
    Renderer& r = *ctx.renderer;
    ParticleEmitter smoke(*ParticlePresets::Find("smoke"));
    // Equal start and end values make the look independent of age, and no speed or radius keeps
    // the particle at the emitter's pose, where the test looks for it.
    smoke.settings().startColor = {0, 1, 0, 1};
    smoke.settings().endColor = {0, 1, 0, 1};
    smoke.settings().startSize = smoke.settings().endSize = 3;
    smoke.settings().startSpeed = 0;
    smoke.settings().shapeRadius = 0;
    smoke.SetPose(glm::translate(glm::mat4(1), glm::vec3(-3, 0, 10)));
    smoke.Emit(1);
    std::vector<glm::vec3> rope{{2, -3, 10}, {2, 3, 10}};
    Font* font = r.fonts().Get(FontLibrary::kLatin);
    ASSERT_NE(font, nullptr);
    TextLayout text = TextLayout::Build(*font, "MMMM", 24, TextAnchor::LowerLeft);

    // The fixture's sky has a blue of 0.9, about 230, which would count as lit text below, so it
    // is made black.
    RenderSettings::current().skyHorizon = RenderSettings::current().skyZenith = {0, 0, 0, 1};
    r.BeginFrame();
    r.BeginCamera(Camera());
    r.DrawParticles(smoke);
    r.DrawLine(rope, 0.5f, 0.5f, {1, 0, 0, 1}, {1, 0, 0, 1});
    r.EndCamera();
    r.DrawScreenText(*font, text, {2, 2}, {1, 1, 1, 1});
    r.EndFrame(false);

    CameraView frame = Camera();
    frame.width = 160;
    frame.height = 120;
    // WorldToScreen and ReadPixel both count rows from the bottom, so no flip is needed. The
    // particle at x -3 and depth 10 lands at column 48, row 60.
    auto at = [&](glm::vec3 world) {
        glm::vec3 s = frame.WorldToScreen(world);
        return r.ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_GT(at({-3, 0, 10}).g, 150);
    EXPECT_GT(at({2, 0, 10}).r, 100);
    int lit = 0;
    for (int x = 2; x < 60; ++x)
        for (int y = 2; y < 20; ++y) lit += r.ReadPixel(x, y).b > 200;
    EXPECT_GT(lit, 40);
}

TEST_F(RendererPixelTest, ScreenshotIsAPngOfTheFrame) {
    SKY_REQUIRE_GL(ctx);
    Renderer& r = *ctx.renderer;
    Material red;
    red.SetColor({1, 0, 0, 1});
    r.BeginFrame();
    r.BeginCamera(Camera());
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), red, BoxAt({0, -2.5f, 5}, 2.0f));  // lower part of the image
    r.EndCamera();
    r.EndFrame(false);
    auto file = std::filesystem::temp_directory_path() / "skyhook_render_test_shot.png";
    std::string error;
    ASSERT_TRUE(r.SaveScreenshot(file, &error)) << error;
    int w = 0, h = 0, n = 0;
    // The flip flag is global in stb_image, so it is cleared to get the rows in file order.
    stbi_set_flip_vertically_on_load(0);
    // Asking for 4 channels fixes the stride at 4 bytes a pixel, whatever number the file holds,
    // and the index sums below rely on that.
    unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    // PNG rows are top down: the box is at the bottom, the sky at the top.
    EXPECT_GT(px[(110 * w + 80) * 4 + 0], 200);
    EXPECT_GT(px[(5 * w + 80) * 4 + 2], 200);
    stbi_image_free(px);

    // The written image loads back as a texture; a file that is no image is an error naming it.
    auto tex = Texture::Load(file);
    ASSERT_TRUE(tex) << tex.message();
    EXPECT_EQ((*tex)->width(), 160);
    EXPECT_EQ((*tex)->height(), 120);
    const auto bad = std::filesystem::temp_directory_path() / "skyhook_render_test_not_an_image.png";
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // opens it.
    std::ofstream(bad) << "not an image";
    auto refused = Texture::Load(bad);
    ASSERT_FALSE(refused);
    // A search that may only match at position 0 tests that the message starts with this prefix.
    EXPECT_EQ(refused.message().rfind("texture " + bad.string() + ": ", 0), 0u) << refused.message();
    std::filesystem::remove(bad);
    std::filesystem::remove(file);
}

TEST_F(RendererPixelTest, UnknownShaderFallsBackToLit) {
    SKY_REQUIRE_GL(ctx);
    Renderer& r = *ctx.renderer;
    Material m("No/Such/Shader");
    m.SetColor({1, 0, 0, 1});
    r.BeginFrame();
    r.BeginCamera(Camera());
    r.DrawMesh(*r.Primitive(PrimitiveShape::Box), m, BoxAt({0, 0, 5}, 1));
    r.EndCamera();
    r.EndFrame(false);
    // The sky's red is 0.2, so a value above 0.9 shows that the box was drawn.
    EXPECT_GT(Center().r, 0.9f);
}

}  // namespace
}  // namespace sky

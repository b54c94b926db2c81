/*
 * Loads a small scene from JSON text, runs one engine frame and reads the pixels back. The engine,
 * the clock, the material library and the current render settings are shared state, so the test
 * resets the first three before it starts and cleans up the engine and settings at the end.
 */
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "core/Engine.h"
#include "core/Time.h"
#include "render/MaterialLibrary.h"
#include "render/RenderSettings.h"
#include "render/scene/RegisterRenderTypes.h"
#include "render/scene/RenderSystem.h"

namespace sky {
namespace {

// The whole path: scene data -> components -> render system -> pixels.
TEST(RenderSystem, DrawsTheLoadedSceneThroughItsMainCamera) {
    test::GlTestContext ctx(160, 120);
    SKY_REQUIRE_GL(ctx);
    Engine& e = Engine::Instance();
    e.Reset();
    Time::Reset();
    MaterialLibrary::Clear();
    // The scene text names its components by type, so the types have to be registered before it is
    // loaded.
    RegisterRenderTypes(e.types());
    RenderSystem system(ctx.renderer.get());
    system.SetPresent(false);
    e.AddSystem(&system);
    // An empty message means the load succeeded. With the light at 0 and white ambient at 1, the
    // crate should show its plain red.
    ASSERT_EQ(e.LoadSceneFromText(R"({"name": "T", "objects": [
        {"name": "Env", "components": [{"type": "RenderSettings", "fog": false, "skyHorizon": "#000000", "skyZenith": "#000000",
                                        "ambientColor": "#ffffff", "ambientIntensity": 1}]},
        {"name": "Sun", "components": [{"type": "Light", "intensity": 0}]},
        {"name": "Side", "position": [50, 0, 0], "components": [{"type": "Camera", "depth": -1}]},
        {"name": "Main", "tag": "MainCamera", "position": [0, 0, -5], "components": [{"type": "Camera", "depth": 1, "clearMode": "DepthOnly"}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer", "parts": [{"shape": "Box", "color": "#ff0000"}]}]},
        {"name": "Label", "components": [{"type": "ScreenText", "text": "MMMM", "fontSize": 40, "color": "#00ff00",
                                          "screenAnchor": "LowerLeft", "anchor": "LowerLeft", "position": [4, 4], "referenceHeight": 0}]}
    ]})", "t.json").message(), "");
    e.Frame(1.0f / 60.0f);
    Renderer& r = *ctx.renderer;
    glm::u8vec4 centre = r.ReadPixel(80, 60);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.g, 10);
    EXPECT_LT(r.ReadPixel(80, 110).r, 10) << "the sky is black";
    int green = 0;
    // Scans the lower left corner, where the label is anchored; rows count from the bottom.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) green += r.ReadPixel(x, y).g > 200;
    EXPECT_GT(green, 30);
    // The engine outlives this test but the system is a local, so it must be taken out before it
    // goes out of scope.
    e.RemoveSystem(&system);
    e.Reset();
    RenderSettings::ResetCurrent();
}

}  // namespace
}  // namespace sky

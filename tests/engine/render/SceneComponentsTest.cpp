#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Engine.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "render/Material.h"
#include "render/MaterialLibrary.h"
#include "render/RenderSettings.h"
#include "render/scene/Camera.h"
#include "render/scene/LineRenderer.h"
#include "render/scene/MeshPiece.h"
#include "render/scene/MeshRenderer.h"
#include "render/scene/ParticleSystem.h"
#include "render/scene/RegisterRenderTypes.h"
#include "render/scene/RenderSystem.h"
#include "render/scene/ScreenText.h"

namespace sky {
namespace {

// Counts what its object hears about being seen.
struct SightProbe : Component {
    std::vector<std::string> heard;
    void OnVisible() override { heard.push_back("visible"); }
    void OnHidden() override { heard.push_back("hidden"); }
};

class SceneComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        Time::Reset();
        RenderSettings::ResetCurrent();
        MaterialLibrary::Clear();
        RegisterRenderTypes(engine().types());
        engine().types().Add<SightProbe>("SightProbe");
        engine().AddSystem(&system);
    }
    void TearDown() override {
        engine().RemoveSystem(&system);
        Engine::Instance().Reset();
        RenderSettings::ResetCurrent();
    }
    Engine& engine() { return Engine::Instance(); }
    std::string Load(const std::string& objects) {
        return engine().LoadSceneFromText(R"({"name": "T", "objects": [)" + objects + "]}", "test.json").message();
    }
    void Frame() { engine().Frame(1.0f / 60.0f); }

    RenderSystem system;  // no renderer: visibility only, as on a headless run
};

const char* kCameraAndCrate = R"(
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "farClip": 100}]},
    {"name": "Crate", "components": [{"type": "MeshRenderer", "parts": [{"shape": "Box"}]}, {"type": "SightProbe"}]})";

TEST_F(SceneComponentsTest, ObjectsHearWhenTheirRendererEntersAndLeavesTheView) {
    ASSERT_EQ(Load(kCameraAndCrate), "");
    GameObject* crate = engine().Find("/Crate");
    auto* probe = crate->GetComponent<SightProbe>();
    Frame();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"visible"}));
    Frame();
    EXPECT_EQ(probe->heard.size(), 1u) << "staying in view says nothing new";

    struct Step {
        glm::vec3 position;
        const char* expectedLast;
        size_t count;
    };
    const Step steps[] = {
        {{40, 0, 0}, "hidden", 2},     // off to the right
        {{0, 0, -20}, "hidden", 2},    // behind the camera: still hidden, no repeat
        {{0, 0, 85}, "visible", 3},    // inside the far plane (95 away)
        {{0, 0, 200}, "hidden", 4},    // beyond it
        {{6.7f, 0, 0}, "visible", 5},  // a corner pokes into the view
    };
    for (const Step& s : steps) {
        crate->SetPosition(s.position);
        Frame();
        ASSERT_EQ(probe->heard.size(), s.count) << s.position.x << "," << s.position.z;
        EXPECT_EQ(probe->heard.back(), s.expectedLast);
    }
    // Switching the renderer off hides the object; the camera going away hides it too.
    crate->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(probe->heard.back(), "hidden");
    crate->GetComponent<MeshRenderer>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(probe->heard.back(), "visible");
    engine().Find("/Cam")->SetActive(false);
    Frame();
    EXPECT_EQ(probe->heard.back(), "hidden");
}

TEST_F(SceneComponentsTest, MainCameraIsTheTaggedOneElseTheFirst) {
    ASSERT_EQ(Load(R"({"name": "A", "components": [{"type": "Camera"}]},
                      {"name": "B", "tag": "MainCamera", "components": [{"type": "Camera"}]})"), "");
    EXPECT_EQ(&Camera::main()->gameObject(), engine().Find("/B"));
    engine().Find("/B")->SetActive(false);
    EXPECT_EQ(&Camera::main()->gameObject(), engine().Find("/A"));
    engine().Find("/A")->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(SceneComponentsTest, CameraProjectsWithTheScreenSizeAndItsOwnPose) {
    ASSERT_EQ(Load(R"({"name": "Cam", "position": [0, 5, -10], "components": [{"type": "Camera", "fieldOfView": 40}]})"), "");
    Frame();
    Camera* cam = Camera::main();
    glm::vec3 s = cam->WorldToScreenPoint({0, 5, 0});
    EXPECT_NEAR(s.x, 640, 1e-2);
    EXPECT_NEAR(s.y, 360, 1e-2);
    EXPECT_NEAR(s.z, 10, 1e-4);
    Ray ray = cam->ScreenPointToRay({640, 360});
    EXPECT_NEAR(ray.direction.z, 1, 1e-5);
}

TEST_F(SceneComponentsTest, MeshPiecesLoadWithSharedMaterialsAndBounds) {
    ASSERT_EQ(Load(R"({"name": "Heli", "position": [10, 0, 0], "components": [{"type": "MeshRenderer", "parts": [
        {"shape": "Capsule", "size": [1, 3, 1], "color": "#556b2f"},
        {"shape": "Sphere", "size": [1, 1, 1], "offset": [0, 0, 1.5], "material": "Glass", "shader": "Transparent", "queue": 3100},
        {"shape": "Box", "size": [0.2, 0.2, 3], "offset": [0, 0, -2.5], "rotation": [0, 0, 0]},
        {"shape": "Polygon", "outline": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], "size": [1, 1, 0.5]}]}]})"), "");
    auto* mr = engine().Find("/Heli")->GetComponent<MeshRenderer>();
    ASSERT_EQ(mr->parts.size(), 4u);
    EXPECT_EQ(mr->parts[1].material, MaterialLibrary::Find("Glass"));
    EXPECT_EQ(mr->parts[1].material->shader(), "Transparent");
    EXPECT_EQ(mr->parts[1].material->renderQueue(), 3100);
    EXPECT_EQ(mr->parts[0].material, mr->parts[2].material) << "plain parts share a material so they batch";
    glm::vec3 mn, mx;
    ASSERT_TRUE(mr->WorldBounds(mn, mx));
    EXPECT_NEAR(mn.z, -4.0f, 1e-4);  // the tail box
    EXPECT_NEAR(mx.y, 2.0f, 1e-4);   // the polygon's top
    EXPECT_NEAR(mn.y, -1.5f, 1e-4);  // the capsule's bottom
    EXPECT_NEAR(mn.x, 9.5f, 1e-4);
}

// Bounds are kept between frames; they must follow a move of the object or of a parent, and a
// change to a part, and come back when both are undone.
TEST_F(SceneComponentsTest, KeptMeshBoundsFollowMovesAndPartChanges) {
    ASSERT_EQ(Load(R"({"name": "Base", "children": [{"name": "Box", "position": [10, 0, 0], "components": [
        {"type": "MeshRenderer", "parts": [{"shape": "Box", "size": [2, 2, 2]}]}]}]})"), "");
    GameObject* base = engine().Find("/Base");
    auto* mr = engine().Find("/Base/Box")->GetComponent<MeshRenderer>();
    glm::vec3 mn, mx;
    auto minX = [&] {
        EXPECT_TRUE(mr->WorldBounds(mn, mx));
        return mn.x;
    };
    EXPECT_NEAR(minX(), 9.0f, 1e-4);
    base->SetPosition({5, 0, 0});
    EXPECT_NEAR(minX(), 14.0f, 1e-4) << "a parent moved";
    mr->parts[0].size = {4, 2, 2};
    EXPECT_NEAR(minX(), 13.0f, 1e-4) << "the part grew";
    mr->parts[0].offset = {-1, 0, 0};
    EXPECT_NEAR(minX(), 12.0f, 1e-4) << "the part moved";
    mr->parts[0].rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(minX(), 13.0f, 1e-4) << "the part turned";
    base->SetPosition({0, 0, 0});
    mr->parts[0].size = {2, 2, 2};
    mr->parts[0].offset = {0, 0, 0};
    mr->parts[0].rotation = glm::quat(1, 0, 0, 0);
    EXPECT_NEAR(minX(), 9.0f, 1e-4) << "back where it started";
}

TEST(MeshBoundsTest, ACarriedBoxHasTheBoundsOfItsEightCorners) {
    struct Case { const char* name; glm::mat4 m; };
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1, 2, -0.5f)));
    const Case cases[] = {
        {"identity", glm::mat4(1.0f)},
        {"moved", glm::translate(glm::mat4(1.0f), {10, -3, 2})},
        {"turned", turned},
        {"turned, stretched and moved", glm::scale(glm::translate(turned, {4, 1, -6}), {2, 0.5f, 3})},
        {"mirrored", glm::scale(glm::mat4(1.0f), {-1, 2, 1})},
    };
    const glm::vec3 lo(-0.5f, -1.5f, 0.0f), hi(1.0f, 0.5f, 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec3 wantMin(1e30f), wantMax(-1e30f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
            const glm::vec3 w(c.m * glm::vec4(corner, 1.0f));
            wantMin = glm::min(wantMin, w);
            wantMax = glm::max(wantMax, w);
        }
        glm::vec3 mn, mx;
        MeshPiece::TransformBox(c.m, lo, hi, mn, mx);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mn[k], wantMin[k], 1e-4f) << k;
            EXPECT_NEAR(mx[k], wantMax[k], 1e-4f) << k;
        }
    }
}

TEST_F(SceneComponentsTest, BadRenderDataIsRefusedWithTheReasonAndLeavesNoScene) {
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "parts": [{"shape": "Box"}, {"shape": "Pyramid"}]})", "part 1: shape: 'Pyramid' is not one of"},
        {R"({"type": "MeshRenderer", "parts": [{"shape": "Polygon"}]})", "part 0: outline: a Polygon part needs an outline"},
        {R"({"type": "MeshRenderer", "parts": [{"shape": "Polygon", "outline": [[0, 0], [1, 1]]}]})", "at least 3 points"},
        {R"({"type": "MeshRenderer", "parts": [{"shape": "Box", "size": [1, -2, 1]}]})", "part 0: size: sizes must be finite"},
        {R"({"type": "MeshRenderer", "parts": [{"shape": "Box", "colour": "#fff"}]})", "part 0: colour: unknown key"},
        {R"({"type": "ParticleSystem", "preset": "glitter"})", "'glitter' is not one of dust, smoke"},
        {R"({"type": "ParticleSystem", "rate": "fast"})", "expected a number"},
        {R"({"type": "ParticleSystem", "rate": 1e30})", "field 'ParticleSystem.rate': 1e+30 is out of range (0 to 100000)"},
        {R"({"type": "ParticleSystem", "burst": 2000000000})", "field 'ParticleSystem.burst': 2000000000 is out of range (0 to 100000)"},
        {R"({"type": "ParticleSystem", "maxParticles": 2e9})", "field 'ParticleSystem.maxParticles': 2000000000.0 is out of range (0 to 100000)"},
        {R"({"type": "ParticleSystem", "maxParticles": -1})", "field 'ParticleSystem.maxParticles': -1 is out of range (0 to 100000)"},
        {R"({"type": "ScreenText", "anchor": "Top"})", "'Top' is not one of UpperLeft"},
        {R"({"type": "Camera", "clearMode": "Skybox"})", "'Skybox' is not one of Sky, SolidColor, DepthOnly"},
    };
    for (const Case& c : cases) {
        std::string err = Load(std::string(R"({"name": "Thing", "components": [)") + c.component + "]}");
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_NE(err.find("Thing"), std::string::npos) << "the error names the object: " << err;
        EXPECT_EQ(engine().Find("/Thing"), nullptr);
    }
}

TEST_F(SceneComponentsTest, ParticleOverridesBeatThePresetWhateverTheKeyOrder) {
    ASSERT_EQ(Load(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "burst": 7, "rate": 0, "preset": "smoke",
                                                      "startColor": "#ff0000"}]})"), "");
    auto* ps = engine().Find("/Fx")->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->settings().burst, 7);
    EXPECT_EQ(ps->settings().startColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ps->emitter().particles().size(), 7u) << "played on awake with its burst";
    ps->Stop();
    for (int i = 0; i < 400; ++i) Frame();
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(SceneComponentsTest, ParticlesFreezeWhenTheGameIsPaused) {
    ASSERT_EQ(Load(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "preset": "fire"}]})"), "");
    auto* ps = engine().Find("/Fx")->GetComponent<ParticleSystem>();
    Frame();
    Frame();
    Time::SetTimeScale(0);
    size_t before = ps->emitter().particles().size();
    glm::vec3 where = ps->emitter().particles().front().position;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(ps->emitter().particles().size(), before);
    EXPECT_EQ(ps->emitter().particles().front().position, where);
    Time::SetTimeScale(1);
}

TEST_F(SceneComponentsTest, SceneSettingsApplyAndAreDroppedWithTheScene) {
    ASSERT_EQ(Load(R"({"name": "Env", "components": [{"type": "RenderSettings", "fogColor": "#102030", "fogStart": 5, "fogEnd": 50}]})"), "");
    EXPECT_FLOAT_EQ(RenderSettings::current().fogEnd, 50);
    EXPECT_NEAR(RenderSettings::current().fogColor.g, 0x20 / 255.0f, 1e-6);
    system.SceneUnloaded();
    EXPECT_FLOAT_EQ(RenderSettings::current().fogEnd, RenderSettings().fogEnd);
}

TEST_F(SceneComponentsTest, ScreenTextAnchorsToTheScreenAndScalesWithItsHeight) {
    ScreenText t;
    t.referenceHeight = 768;
    t.position = {10, -20};
    struct Case {
        TextAnchor anchor;
        glm::vec2 expected;
    };
    const glm::vec2 screen(1536, 1536);  // twice the reference height
    const Case cases[] = {{TextAnchor::UpperLeft, {20, 1496}}, {TextAnchor::MiddleCenter, {788, 728}}, {TextAnchor::LowerRight, {1556, -40}}};
    for (const Case& c : cases) {
        t.screenAnchor = c.anchor;
        EXPECT_EQ(t.ScreenPosition(screen), c.expected);
    }
}

TEST_F(SceneComponentsTest, LocalLinePointsFollowTheirObject) {
    ASSERT_EQ(Load(R"({"name": "Rope", "position": [0, 10, 0], "components": [{"type": "LineRenderer", "useWorldSpace": false,
                      "positions": [[0, 0, 0], [0, -5, 0]]}]})"), "");
    auto* line = engine().Find("/Rope")->GetComponent<LineRenderer>();
    EXPECT_EQ(line->WorldPositions()[1], glm::vec3(0, 5, 0));
    line->SetPosition(1, {1, -1, 0});
    line->SetPosition(5, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line->WorldPositions()[1], glm::vec3(1, 9, 0));
}

}  // namespace
}  // namespace sky

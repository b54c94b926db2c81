// What the follow camera shows a pilot flying low: the helicopter in the upper middle, the
// ground under it and soldiers waiting 15 to either side in view, on a 16:9 phone and a
// 19.5:9 one, with the lens of the real mission scene.
#include "MissionFixture.h"

#include <fstream>

#include "game/helicopter/CameraManager.h"
#include "render/Material.h"
#include "render/MaterialLibrary.h"
#include "render/scene/Camera.h"
#include "render/scene/MeshRenderer.h"

namespace sky::test {
namespace {

float MissionFieldOfView() {
    // Mission 1's camera lives in its shell.
    std::ifstream in(std::string(SKYHOOK_ASSETS) + "/templates/Mission/Jungle.json");
    const nlohmann::json shell = nlohmann::json::parse(in);
    for (const nlohmann::json& o : shell["children"])
        if (o.value("tag", "") == "MainCamera")
            for (const nlohmann::json& c : o["components"])
                if (c.value("type", "") == "Camera") return c.value("fieldOfView", 60.0f);
    ADD_FAILURE() << "Mission1 has no main camera";
    return 60.0f;
}

class Framing : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        LoadMission();
        lens = CGame::mainCamera()->AddComponent<Camera>();
        lens->fieldOfView = MissionFieldOfView();
        follow = gm()->gameObject().GetComponent<CameraManager>();
        ASSERT_NE(follow, nullptr);
        Play();
    }
    void TearDown() override {
        Camera::SetScreenSize({1280, 720});
        MissionFixture::TearDown();
    }
    // Holds the helicopter at a height over the flat ground, the camera at its goal. Two
    // frames, so that the drawn pose between physics steps has caught up with the jump.
    void HoldAt(float height, float vx) {
        for (int i = 0; i < 2; ++i) {
            body()->SetVelocity({vx, 0, 0});
            body()->SetAngularVelocity({0, 0, 0});
            heli()->gameObject().SetPosition({pos().x, height, 0});
            follow->INIT = false;
            h.Frames(1);
        }
    }
    void ExpectFramed(glm::vec2 screen) {
        const glm::vec3 hp = pos();
        const glm::vec3 heliOnScreen = lens->WorldToScreenPoint(hp);
        EXPECT_NEAR(heliOnScreen.x / screen.x, 0.5f, 0.1f) << "in the middle";
        EXPECT_GE(heliOnScreen.y / screen.y, 0.55f) << "in the upper half";
        EXPECT_LE(heliOnScreen.y / screen.y, 0.8f) << "clear of the top";
        struct Spot {
            const char* what;
            glm::vec3 at;
        };
        const Spot spots[] = {{"ground below", {hp.x, 0, 0}},          {"soldier left", {hp.x - 15, 0, 0}},
                              {"soldier right", {hp.x + 15, 0, 0}},    {"head left", {hp.x - 15, 1.8f, 0}},
                              {"head right", {hp.x + 15, 1.8f, 0}}};
        for (const Spot& s : spots) {
            const glm::vec3 p = lens->WorldToScreenPoint(s.at);
            EXPECT_GT(p.z, 0.0f) << s.what;
            EXPECT_GE(p.x, 0.0f) << s.what;
            EXPECT_LE(p.x, screen.x) << s.what;
            EXPECT_GE(p.y, 0.02f * screen.y) << s.what << " is cut by the lower edge";
            EXPECT_LE(p.y, screen.y) << s.what;
        }
    }

    Camera* lens = nullptr;
    CameraManager* follow = nullptr;
};

const glm::vec2 kScreens[] = {{1280, 720}, {2340, 1080}};

TEST_F(Framing, LandedHelicopterSeesTheSoldiersAround) {
    ASSERT_TRUE(gm()->landed());
    for (glm::vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.x));
        Camera::SetScreenSize(screen);
        follow->INIT = false;
        h.Frames(1);
        ExpectFramed(screen);
    }
}

TEST_F(Framing, LowFlightKeepsGroundAndNearbySoldiersInView) {
    struct Case {
        float height, vx;
    };
    // At rest (below 0.1 a second, no input) the camera frames as if landed, hovering or not.
    const Case cases[] = {{2, 0.3f}, {4, 0.3f}, {6, 0.3f}, {10, 0.3f}, {5, 10}, {8, -12}, {3, 0}, {10, 0}};
    for (glm::vec2 screen : kScreens)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(screen.x) + " wide, " + std::to_string(c.height) + " up at vx " + std::to_string(c.vx));
            Camera::SetScreenSize(screen);
            HoldAt(c.height, c.vx);
            ExpectFramed(screen);
        }
}

// Scenery between the camera and the play plane gives way while it covers a soldier.
TEST_F(Framing, SceneryInFrontFadesWhileItCoversASoldier) {
    auto place = [&](const char* name, glm::vec3 at, const char* tag = nullptr) {
        GameObject* o = h.engine().CreateObject(name);
        o->SetPosition(at);
        if (tag) o->SetTag(tag);
        return o;
    };
    auto bush = [&](const char* name, glm::vec3 at) {
        MeshRenderer* m = place(name, at)->AddComponent<MeshRenderer>();
        MeshPiece p;
        p.size = {2.5f, 1.6f, 2.5f};
        p.color = {0.2f, 0.5f, 0.2f, 1.0f};
        p.material = MaterialLibrary::Get("FrontBush");
        m->parts.push_back(p);
        return m;
    };
    follow->INIT = false;
    h.Frames(1);
    const float x = pos().x;
    GameObject* soldier = place("Waiting", {x + 8, 0, 0}, "Soldier");
    // Straight between the camera and the soldier's body, and well off to the side.
    const glm::vec3 cam = CGame::mainCamera()->position();
    const glm::vec3 between = glm::mix(cam, soldier->position() + glm::vec3(0, 0.9f, 0), 0.6f);
    MeshRenderer* hiding = bush("Hiding", between);
    MeshRenderer* aside = bush("Aside", {x - 14, 0.8f, between.z});
    h.RunSeconds(0.5f);
    EXPECT_TRUE(follow->fader.IsFaded(*hiding));
    EXPECT_NE(hiding->parts[0].material->shader(), "Lit") << "drawn blended";
    EXPECT_LT(hiding->parts[0].color.a, 0.5f);
    EXPECT_FALSE(follow->fader.IsFaded(*aside));
    EXPECT_EQ(aside->parts[0].material, MaterialLibrary::Get("FrontBush"));

    h.engine().Destroy(soldier);
    h.RunSeconds(0.5f);
    EXPECT_FALSE(follow->fader.IsFaded(*hiding));
    EXPECT_EQ(hiding->parts[0].material, MaterialLibrary::Get("FrontBush")) << "its own material back";
    EXPECT_FLOAT_EQ(hiding->parts[0].color.a, 1.0f);
}

}  // namespace
}  // namespace sky::test

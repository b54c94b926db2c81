/*
 * Checks mission 3 on its real map in three steps: what the loaded scene holds, how the HUD
 * follows one crate from hook to delivery, and whether the whole mission can be won. The fixture
 * loads the scene before each test and unloads it after, so no crate or counter carries over. The
 * second test holds the body kinematic and moves it along straight lines with MoveTo. The third
 * makes no such call and steers through KeyPilot instead. Both call PlayFromHangar and run two
 * frames before they touch the helicopter.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "KeyPilot.h"
#include "GameTypes.h"
#include "Harness.h"
#include "MissionScene.h"
#include "core/Resources.h"
#include "game/cargo/Cargo.h"
#include "game/cargo/CargoCollector.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/rescue/SafeZone.h"
#include "game/root/GameSettings.h"
#include "game/screens/HUD.h"
#include "map/MapLoader.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"
#include "render/scene/RenderSystem.h"
#include "ui/Text.h"

namespace sky::test {
namespace {

// Only bit 9 is set (512), so GroundAt passes a mask for that one layer and crates or zones on
// other layers do not count as ground.
constexpr std::uint32_t kGround = 1u << 9;

// Mission 3 as the game loads it, with the real HUD. The helicopter is held kinematic and
// placed, as a careful pilot would fly it.
class Mission3 : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load(5, "Mission3", "maps/Mission3.tmj");
    }
    void TearDown() override {
        scene.Unload();
    }
    static GameManager* gm() { return MissionScene::gm(); }
    static HUD* hud() { return MissionScene::hud(); }
    std::vector<Cargo*> crates() { return h.engine().FindObjectsOfType<Cargo>(); }
    // Walks in a straight line at most speed / 60 per frame and runs a frame after each step, so
    // physics and the hook follow the motion instead of seeing a jump. The last step is cut to the
    // distance left, so it never overshoots. At speed 6 a 12 unit leg takes steps of 0.1, about
    // 120 frames. The speed must be above zero or the loop does not end; z stays as it was.
    void MoveTo(glm::vec2 to, float speed) {
        GameObject& o = gm()->helicopter->gameObject();
        glm::vec3 p = o.position();
        for (glm::vec2 d = to - glm::vec2(p); glm::length(d) > 1e-3f; d = to - glm::vec2(p)) {
            p += glm::vec3(glm::normalize(d) * std::min(glm::length(d), speed * (1.0f / 60.0f)), 0.0f);
            o.SetPosition(p);
            h.Frames(1);
        }
    }
    // The ray starts at y 60 and reaches down to y -140. A miss gives -1e9, a height no crate can
    // be near, so the open-ground check fails where there is no ground.
    static float GroundAt(float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 60.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 200.0f, kGround) ? hit.point.y : -1e9f;
    }

    // Members are destroyed from the bottom up. The scene is built on the harness, so the harness
    // must be declared first and go last.
    Harness h;
    FreshProfile profile;
    GameSettings tables;
    PhysicsSystem physics;
    MissionScene scene{h};
};

TEST_F(Mission3, ThreeMedicineCratesWaitInClearingsForTheVillage) {
    EXPECT_EQ(gm()->mission.Mode, Mission::eMissionMode::Cargo);
    EXPECT_EQ(hud()->saved_max, 3);
    gm()->PlayFromHangar();  // the hangar shows the cabin's seats until play begins
    h.Frames(1);
    EXPECT_EQ(hud()->heli_max, 1);
    const std::vector<Cargo*> all = crates();
    ASSERT_EQ(all.size(), 3u);
    const GameObject* village = h.engine().Find("/Village");
    const GameObject* base = h.engine().Find("/Base/safeZone");
    // These assert rather than expect, because both pointers are dereferenced below.
    ASSERT_NE(base, nullptr);
    ASSERT_NE(village, nullptr);
    ASSERT_NE(village->GetComponent<SafeZone>(), nullptr);
    EXPECT_TRUE(village->GetComponent<SafeZone>()->isCheckpoint);
    for (Cargo* c : all) {
        const GameObject& o = c->gameObject();
        SCOPED_TRACE(o.name());
        EXPECT_EQ(o.tag(), "Cargo");
        EXPECT_NE(c->Helper.get(), nullptr);
        EXPECT_TRUE(c->IsValidSafeZone(*village));
        EXPECT_FALSE(c->IsValidSafeZone(*base));
        // On open ground, with sky above it for the rope.
        EXPECT_NEAR(o.position().y, GroundAt(o.position().x), 0.1f);
        // The ray starts 3 above the crate's origin and runs 40 up, so it covers heights 3 to 43
        // over the crate.
        EXPECT_FALSE(Physics::Raycast(o.position() + glm::vec3(0, 3, 0), {0, 1, 0}, 40.0f));
    }
    // The laden helicopter carries its crate 8 under it: what it crosses stays low.
    for (float x = -20.0f; x <= 300.0f; x += 1.0f) EXPECT_LE(GroundAt(x), 4.5f) << "at x " << x;
    // The base zone takes no crate: the player must not drop one there by mistake.
    EXPECT_TRUE(base->CompareTag("BaseZone"));
    EXPECT_EQ(gm()->dogtagPlaces.size(), 8u);
    // A name match adds 1 and any other object 0, over the trees of all roots. A second hook
    // anywhere in the scene would make this 2.
    int hooks = 0;
    for (GameObject* root : h.engine().roots())
        root->ForEachInTree([&](const GameObject& o) {
            hooks += o.name() == "hook";
            return true;
        });
    EXPECT_EQ(hooks, 1);
}

TEST_F(Mission3, TheHudCountsTheCrateOnTheHookThenTheDelivery) {
    gm()->PlayFromHangar();
    h.Frames(2);
    Helicopter* heli = gm()->helicopter.get();
    // With the body kinematic, gravity and forces do not pull it off the path that MoveTo sets.
    heli->rigidbody()->SetKinematic(true);
    EXPECT_EQ(hud()->lbl_carrying->text, "0/1");
    EXPECT_EQ(hud()->lbl_objective_crate->text, "0/3");
    GameObject* crate = h.engine().Find("/Crates/CrateC");
    ASSERT_NE(crate, nullptr);
    // Read once, before the pickup: from then on the crate moves with the helicopter and its
    // position no longer marks the clearing.
    const float x = crate->position().x;
    MoveTo({0.0f, 12.0f}, 5.0f);
    MoveTo({x, 12.0f}, 6.0f);
    h.RunSeconds(4.0f);
    // The crate hangs 8 below the helicopter, so stopping 8 above it brings the hook to it.
    MoveTo({x, crate->position().y + 8.0f}, 2.0f);
    h.RunSeconds(1.0f);
    // Without a crate on the hook the rest of the flight would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(CargoCollector::Find()->IsTaken());
    MoveTo({x, 14.0f}, 2.0f);
    h.RunSeconds(0.5f);
    EXPECT_EQ(hud()->lbl_carrying->text, "1/1");
    const float village = h.engine().Find("/Village")->position().x;
    MoveTo({village, 14.0f}, 5.0f);
    h.RunSeconds(3.0f);
    // Going from 14 to 11 lowers the hanging crate from about 6 to about 3.
    MoveTo({village, 11.0f}, 2.0f);
    h.RunSeconds(1.0f);
    EXPECT_EQ(crate->tag(), "Saved");
    EXPECT_EQ(gm()->saved, 1);
    EXPECT_EQ(hud()->lbl_objective_crate->text, "1/3");
    EXPECT_EQ(hud()->lbl_carrying->text, "0/1");
}

TEST_F(Mission3, ACarefulPilotWinsItOnTheKeys) {
    gm()->PlayFromHangar();
    h.Frames(2);
    Helicopter& heli = *gm()->helicopter;
    KeyPilot pilot(h);
    const CargoCollector* hook = CargoCollector::Find();
    const float village = h.engine().Find("/Village")->position().x;
    // Arrival is a box, not a point: for (0, 16) it holds while x is between -1.5 and 1.5 and y
    // between 15 and 17.
    auto near = [&](float x, float y) {
        const glm::vec3 p = heli.gameObject().position();
        return std::abs(p.x - x) < 1.5f && std::abs(p.y - y) < 1.0f;
    };
    for (const char* name : {"CrateC", "CrateB", "CrateA"}) {
        SCOPED_TRACE(name);
        GameObject* crate = h.engine().Find(std::string("/Crates/") + name);
        const float x = crate->position().x;
        ASSERT_TRUE(pilot.FlyTo(heli, x, 16.0f, 60.0f, [&] { return near(x, 16.0f); }));
        // The terms add up to 7.9 above the crate, so a crate at height 0 gives a target of 7.9.
        // The leg ends when the hook has taken the crate, not when this height is reached.
        const float low = crate->position().y + 1.3f + 1.3f + 5.8f - 0.5f;
        ASSERT_TRUE(pilot.FlyTo(heli, x, low, 30.0f, [&] { return hook->IsTaken(); }));
        ASSERT_TRUE(pilot.FlyTo(heli, x, 16.0f, 30.0f, [&] { return near(x, 16.0f); }));
        // The crate may be delivered on the way in, so either event ends this leg. If it is
        // already saved, the condition of the descent below holds from the start.
        ASSERT_TRUE(pilot.FlyTo(heli, village, 16.0f, 90.0f, [&] { return crate->CompareTag("Saved") || near(village, 16.0f); }));
        ASSERT_TRUE(pilot.FlyTo(heli, village, 12.0f, 30.0f, [&] { return crate->CompareTag("Saved"); }));
    }
    EXPECT_EQ(gm()->saved, 3);
    // Three deliveries alone are not taken as the win: the helicopter first returns above x 0,
    // then success is awaited on the way down.
    ASSERT_TRUE(pilot.FlyTo(heli, 0.0f, 16.0f, 120.0f, [&] { return near(0.0f, 16.0f); }));
    EXPECT_TRUE(pilot.FlyTo(heli, 0.0f, 0.0f, 60.0f, [&] { return gm()->State == eState::success; }));
    EXPECT_EQ(gm()->health, gm()->maxHealth);
}

}  // namespace
}  // namespace sky::test

/*
 * Checks a mission in which three crates are carried, in a set order, from a marker near the base
 * to their own build points. Start records the crates and begins play, and HookCrate and LowerInto
 * then move a kinematic helicopter through one pick-up and one delivery. The tests cover the
 * starting layout, a build point that refuses the wrong crate, a built piece surviving a
 * checkpoint reload, and a full flight through KeyPilot. Delivering one crate brings up the next
 * crate and its point, so the order of calls matters throughout.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "Harness.h"
#include "KeyPilot.h"
#include "MissionScene.h"
#include "game/cargo/Cargo.h"
#include "game/cargo/CargoCollector.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/rescue/BuildPoint.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/SafeZone.h"
#include "game/root/GameSettings.h"
#include "game/screens/HUD.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"

namespace sky::test {
namespace {

// Entries with the same index belong together: a crate, its build point and its place in the
// building order.
const char* const kCrates[] = {"Bridge", "Tower", "Mast"};
const char* const kPoints[] = {"/BuildBridge", "/BuildTower", "/BuildMast"};

// Mission 30 from a profile at that point of the campaign: the Hind with its hook.
class Mission30 : public ::testing::Test {
protected:
    void SetUp() override {
        User::ActLevel = 30;
        scene.Load(32, "Mission30", "maps/Mission30.tmj");
    }
    void TearDown() override { scene.Unload(); }
    static GameManager* gm() { return MissionScene::gm(); }
    static Helicopter& heli() { return *gm()->helicopter; }
    // Works only after Start, which fills found_; before that the list is empty and the index is
    // out of range.
    GameObject& crate(int i) { return *found_[i]; }
    GameObject& point(int i) { return *h.engine().Find(kPoints[i]); }
    // Collects the crates before play begins and keeps plain pointers, so crate(i) still finds
    // them after they have moved in the scene tree. The pointers own nothing and serve one loaded
    // scene. Calling this twice would append the same crates again.
    void Start() {
        // The crates leave their layer for the scene's top once their build points start.
        for (const Ref<GameObject>& c : gm()->cargos) found_.push_back(c.get());
        gm()->PlayFromHangar();
        h.Frames(2);
    }
    // Flies the helicopter, held kinematic, to (x, y) at a steady pace and lets it hang there.
    void MoveTo(float x, float y, float settle = 1.0f) {
        heli().rigidbody()->SetKinematic(true);
        GameObject& o = heli().gameObject();
        const glm::vec2 to(x, y);
        glm::vec3 p = o.position();
        // Recomputes the remaining way each frame and stops within 0.001 of the goal, so normalize
        // never gets a zero vector.
        for (glm::vec2 d = to - glm::vec2(p); glm::length(d) > 1e-3f; d = to - glm::vec2(p)) {
            // A step is at most 5/60 of a unit, or 5 units a second, and the last one is just what
            // remains, so it cannot overshoot. A climb of 20 units takes about 240 frames.
            p += glm::vec3(glm::normalize(d) * std::min(glm::length(d), 5.0f / 60.0f), 0.0f);
            o.SetPosition(p);
            h.Frames(1);
        }
        h.RunSeconds(settle);
    }
    // Climbs, crosses, sinks and climbs again, so that the hanging hook and later the crate stay
    // clear of the ground while moving sideways. The ASSERT leaves this helper and not the test,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void HookCrate(int i) {
        const glm::vec3 at = crate(i).position();
        MoveTo(0.0f, 20.0f);
        MoveTo(at.x, 20.0f, 3.0f);
        // The height counts from the crate's fixing point, so taller crates are met higher up: a
        // crate at y 0 with its fixing point at 2 gives 9.
        MoveTo(at.x, at.y + crate(i).GetComponent<Cargo>()->FixingPoint.y + 7.0f, 2.0f);
        ASSERT_TRUE(CargoCollector::Find()->IsTaken()) << kCrates[i];
        MoveTo(at.x, 20.0f);
    }
    // Asserts nothing, because it serves both the point that must refuse the crate and the one
    // that must take it. It stops half a unit higher above the fixing point than the pick-up does.
    void LowerInto(int i) {
        const float x = point(i).position().x;
        MoveTo(x, 20.0f, 3.0f);
        MoveTo(x, point(i).position().y + crate(i).GetComponent<Cargo>()->FixingPoint.y + 7.5f, 2.0f);
    }

    Harness h;
    FreshProfile profile;
    GameSettings tables;
    PhysicsSystem physics;
    MissionScene scene{h};
    std::vector<GameObject*> found_;
};

TEST_F(Mission30, ThreeCratesWaitAtTheBaseMarkerOneAtATime) {
    EXPECT_EQ(gm()->mission.Mode, Mission::eMissionMode::Build);
    EXPECT_EQ(MissionScene::hud()->saved_max, 3);
    ASSERT_EQ(gm()->cargos.size(), 3u);
    // The crates are counted before this, since crate(i) below depends on the list it records.
    Start();
    const GameObject* start = h.engine().Find("/CargoStart");
    ASSERT_NE(start, nullptr);
    EXPECT_GT(start->position().x, 12.0f) << "beside the base zone, which takes no crate";
    EXPECT_LT(start->position().x, 30.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kCrates[i]);
        const Cargo* c = crate(i).GetComponent<Cargo>();
        ASSERT_NE(c, nullptr);
        ASSERT_FALSE(c->safeZones.empty());
        EXPECT_EQ(c->safeZones[0].get(), &point(i)) << "the first zone is its own build point";
        EXPECT_EQ(point(i).GetComponent<BuildPoint>()->matchingCargo.get(), &crate(i));
        // Just the first crate and its point are shown at the start; the later pairs wait for the
        // one before them.
        EXPECT_EQ(crate(i).activeSelf(), i == 0);
        EXPECT_EQ(point(i).activeSelf(), i == 0);
    }
    EXPECT_NEAR(crate(0).position().x, start->position().x, 0.1f);
    EXPECT_NEAR(crate(0).position().y, start->position().y, 0.3f);
}

TEST_F(Mission30, CratesGoUpInOrderAndTheWrongPointRefusesOne) {
    Start();
    ASSERT_NO_FATAL_FAILURE(HookCrate(0));
    // The tower's point, shown out of turn, does not take the bridge span.
    point(1).SetActive(true);
    LowerInto(1);
    EXPECT_TRUE(CargoCollector::Find()->IsTaken());
    EXPECT_EQ(gm()->saved, 0);
    // Hidden again, so that the later check on this point proves the delivery switched it on.
    point(1).SetActive(false);
    LowerInto(0);
    EXPECT_FALSE(CargoCollector::Find()->IsTaken());
    EXPECT_EQ(gm()->saved, 1);
    EXPECT_EQ(crate(0).tag(), "Saved");
    // The tolerance is far tighter than a hanging load could meet, so the crate must have been set
    // to a definite pose and not left where it was released.
    EXPECT_NEAR(crate(0).position().x, 180.0f, 1e-3f);
    EXPECT_NEAR(crate(0).position().y, 2.0f, 1e-3f);
    EXPECT_TRUE(crate(0).GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(point(0).activeSelf());
    EXPECT_TRUE(crate(1).activeSelf()) << "the tower comes up next";
    EXPECT_TRUE(point(1).activeSelf());
    EXPECT_FALSE(crate(2).activeSelf());
    EXPECT_NEAR(crate(1).position().x, h.engine().Find("/CargoStart")->position().x, 0.1f);
}

TEST_F(Mission30, ABuiltBridgeKeepsItsPoseThroughACheckpointReload) {
    Start();
    ASSERT_NO_FATAL_FAILURE(HookCrate(0));
    LowerInto(0);
    ASSERT_EQ(crate(0).tag(), "Saved");
    const glm::vec3 pose = crate(0).position();
    const glm::quat turn = crate(0).rotation();
    // Saves directly through the checkpoint's own component, without flying there, so the state
    // holds one built piece.
    h.engine().Find("/Checkpoint")->GetComponent<SafeZone>()->SaveState();
    heli().KillHeli(eDeathType::crash);
    h.Frames(1);
    ASSERT_EQ(gm()->State, eState::failed);
    MissionCheckpoints::LoadCheckpoint(*gm());
    MissionCheckpoints::ResetObjects();
    h.Frames(2);
    EXPECT_EQ(crate(0).tag(), "Saved");
    EXPECT_NEAR(glm::length(crate(0).position() - pose), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // its absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(crate(0).rotation(), turn)), 1.0f, 1e-5f);
    EXPECT_EQ(gm()->saved, 1);
    EXPECT_TRUE(crate(1).activeSelf()) << "the tower still waits its turn";
    EXPECT_FALSE(crate(2).activeSelf());
}

TEST_F(Mission30, ACarefulPilotWinsItOnTheKeys) {
    Start();
    Helicopter& hh = heli();
    KeyPilot pilot(h);
    const CargoCollector* hook = CargoCollector::Find();
    auto near = [&](float x, float y) {
        const glm::vec3 p = hh.gameObject().position();
        return std::abs(p.x - x) < 1.5f && std::abs(p.y - y) < 1.0f;
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kCrates[i]);
        GameObject& c = crate(i);
        // Read before the pick-up, while the crate still stands at the marker; afterwards its
        // position moves with the hook.
        const float fix = c.GetComponent<Cargo>()->FixingPoint.y, x = c.position().x, px = point(i).position().x;
        ASSERT_TRUE(pilot.FlyTo(hh, x, 15.0f, 60.0f, [&] { return near(x, 15.0f); }));
        // Aims a unit lower than HookCrate, but the flight ends on the frame the hook takes the
        // crate, so that height need not be reached.
        ASSERT_TRUE(pilot.FlyTo(hh, x, c.position().y + fix + 6.0f, 30.0f, [&] { return hook->IsTaken(); }));
        // Lifts the crate straight up before the crossing, so it is not dragged sideways at ground
        // level.
        ASSERT_TRUE(pilot.FlyTo(hh, x, 15.0f, 30.0f, [&] { return near(x, 15.0f); }))
            << "state " << static_cast<int>(gm()->State) << ", death " << static_cast<int>(gm()->deathType) << ", at " << hh.gameObject().position().y;
        ASSERT_TRUE(pilot.FlyTo(hh, px, 15.0f, 90.0f, [&] { return near(px, 15.0f); }))
            << "state " << static_cast<int>(gm()->State) << ", health " << gm()->health;
        ASSERT_TRUE(pilot.FlyTo(hh, px, point(i).position().y + fix + 7.5f, 30.0f, [&] { return c.CompareTag("Saved"); }));
        ASSERT_TRUE(pilot.FlyTo(hh, px, 15.0f, 30.0f, [&] { return near(px, 15.0f); }));
    }
    EXPECT_EQ(gm()->saved, 3);
    ASSERT_TRUE(pilot.FlyTo(hh, 0.0f, 15.0f, 115.0f, [&] { return near(0.0f, 15.0f); }));
    // Three built pieces alone do not end the flight; success is awaited during the descent to the
    // base.
    EXPECT_TRUE(pilot.FlyTo(hh, 0.0f, 0.0f, 60.0f, [&] { return gm()->State == eState::success; }));
    EXPECT_GT(gm()->health, 0.5f * gm()->maxHealth);
    std::printf("mission 30 won after %.0f s of game time with %.0f of %.0f health\n", gm()->elapsedTime, gm()->health,
                gm()->maxHealth);
}

}  // namespace
}  // namespace sky::test

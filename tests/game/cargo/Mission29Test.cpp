/*
 * Checks a mission in which twelve rangers ride from the base to three hilltop drop zones. The
 * first test inspects the scene as loaded, the second places the helicopter by hand to see where
 * rangers get off, and the third flies the mission through KeyPilot. Seven seats for twelve
 * rangers make it two trips, after which the helicopter has to come down at the base to win. The
 * fixture sets the campaign level before it loads the scene, and the tests that fly call
 * PlayFromHangar first.
 */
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
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/rescue/SafeZone.h"
#include "game/rescue/Soldier.h"
#include "game/rescue/SoldierCollector.h"
#include "game/root/GameSettings.h"
#include "game/screens/HUD.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"

namespace sky::test {
namespace {

constexpr std::uint32_t kGround = 1u << 9;
// The index into this list is also the index into perZone, and the winning flight visits the zones
// in this order.
const char* const kDropZones[] = {"/DropA", "/DropB", "/DropC"};

// Mission 29 from a profile that has flown the 28 before it: the game fits the Hind.
class Mission29 : public ::testing::Test {
protected:
    void SetUp() override {
        // Set ahead of the load, so the scene starts up with this level already in the profile.
        User::ActLevel = 29;
        scene.Load(31, "Mission29", "maps/Mission29.tmj");
    }
    void TearDown() override { scene.Unload(); }
    static GameManager* gm() { return MissionScene::gm(); }
    // Casts a ray down from y 60 over 200 units, so it finds ground between 60 and -140. A miss
    // gives -1e9, which reads as very deep and cannot be mistaken for ground at zero.
    static float GroundAt(float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 60.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 200.0f, kGround) ? hit.point.y : -1e9f;
    }
    // Looked up again on each call, so it follows the helicopter that the manager holds at that
    // moment.
    SoldierCollector& cabin() { return *gm()->helicopter->soldierCollector->GetComponent<SoldierCollector>(); }

    // Members are built in this order and destroyed in reverse. The scene takes h by reference, so
    // h has to stay above it.
    Harness h;
    FreshProfile profile;
    GameSettings tables;
    PhysicsSystem physics;
    MissionScene scene{h};
};

TEST_F(Mission29, TwelveRangersWaitAtTheBaseForThreeHilltops) {
    EXPECT_EQ(gm()->mission.Mode, Mission::eMissionMode::Deploy);
    EXPECT_EQ(gm()->helicopter->Type, HelicopterInfo::eType::Hind);
    EXPECT_EQ(MissionScene::hud()->saved_max, 12);
    const GameObject* base = h.engine().Find("/Base/safeZone");
    ASSERT_NE(base, nullptr);
    std::vector<int> perZone(3, 0);
    const std::vector<Soldier*> all = h.engine().FindObjectsOfType<Soldier>();
    ASSERT_EQ(all.size(), 12u);
    for (const Soldier* s : all) {
        SCOPED_TRACE(s->gameObject().name());
        // Within the helicopter's wake-up reach as it stands on the pad.
        EXPECT_LT(std::abs(s->gameObject().position().x), 8.0f);
        // Has to stop the test on failure, because safeZones[0] is read below.
        ASSERT_EQ(s->safeZones.size(), 1u);
        EXPECT_FALSE(s->IsValidSafeZone(base));
        // The comparison adds 1 or 0. With twelve rangers of one zone each, a result of 4, 4, 4
        // also proves that nobody is bound for anywhere else.
        for (int z = 0; z < 3; ++z) perZone[z] += s->safeZones[0].get() == h.engine().Find(kDropZones[z]);
    }
    EXPECT_EQ(perZone, (std::vector<int>{4, 4, 4}));
    for (const char* path : kDropZones) {
        SCOPED_TRACE(path);
        const GameObject* zone = h.engine().Find(path);
        ASSERT_NE(zone, nullptr);
        const SafeZone* sz = zone->GetComponent<SafeZone>();
        ASSERT_NE(sz, nullptr);
        EXPECT_FALSE(sz->isCheckpoint);
        // A flat hilltop under the whole pad, the zone's box standing on it.
        const float x = zone->position().x, y = GroundAt(x);
        EXPECT_GT(y, 8.0f);
        // Takes 15 samples, from 7 units left of the zone's centre to 7 right of it, against the
        // height at the centre.
        for (float dx = -7.0f; dx <= 7.0f; dx += 1.0f) EXPECT_NEAR(GroundAt(x + dx), y, 0.05f) << "at x " << x + dx;
        EXPECT_NEAR(zone->position().y, y, 0.05f);
    }
    // Every crest up to the last drop zone stays under the lift ceiling.
    for (float x = -20.0f; x <= 360.0f; x += 1.0f) EXPECT_LE(GroundAt(x), 15.0f) << "at x " << x;
}

TEST_F(Mission29, RangersBoardAtTheBaseAndLeaveOnlyInTheirDropZones) {
    gm()->PlayFromHangar();
    h.Frames(2);
    h.RunSeconds(8.0f);
    EXPECT_EQ(cabin().TakenSlots(), 7) << "the Hind's seven seats fill at the pad";
    EXPECT_EQ(gm()->saved, 0) << "the base takes no ranger";
    // Set down on the checkpoint: nobody gets off there either.
    GameObject& heli = gm()->helicopter->gameObject();
    // Kinematic, so that physics leaves the helicopter where SetPosition puts it.
    gm()->helicopter->rigidbody()->SetKinematic(true);
    heli.SetPosition({125.0f, 1.0f, 0.0f});
    h.RunSeconds(4.0f);
    EXPECT_EQ(gm()->saved, 0);
    // Rangers on board already carry the tag "Saved" although gm()->saved is still 0. Which seven
    // got a seat is not settled here, so those bound for the first zone are counted: with 3 of
    // them, 3 must be saved and 4 seats stay taken.
    int bound = 0;
    const GameObject* dropA = h.engine().Find("/DropA");
    for (const Soldier* s : h.engine().FindObjectsOfType<Soldier>())
        bound += s->gameObject().CompareTag("Saved") && s->IsValidSafeZone(dropA);
    heli.SetPosition({dropA->position().x, dropA->position().y + 1.0f, 0.0f});
    // Allows a second for each ranger who gets off and three to spare, so 4 rangers get 7 seconds.
    h.RunSeconds(bound + 3.0f);
    EXPECT_EQ(gm()->saved, bound);
    EXPECT_EQ(cabin().TakenSlots(), 7 - bound);
    EXPECT_FALSE(cabin().containsValidSoldiers(*dropA));
}

TEST_F(Mission29, ACarefulPilotWinsItOnTheKeys) {
    gm()->PlayFromHangar();
    h.Frames(2);
    Helicopter& heli = *gm()->helicopter;
    KeyPilot pilot(h);
    // Looks at position and not at speed, so the helicopter may still be drifting when a leg ends.
    auto near = [&](float x, float y) {
        const glm::vec3 p = heli.gameObject().position();
        return std::abs(p.x - x) < 1.5f && std::abs(p.y - y) < 1.0f;
    };
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        // The first trip waits for min(7, 12) = 7 rangers. Once those are delivered, the second
        // waits for min(7, 5) = 5, since a full cabin would never come.
        const int waiting = 12 - gm()->saved;
        ASSERT_TRUE(pilot.FlyTo(heli, 0.0f, 0.0f, 30.0f, [&] { return cabin().TakenSlots() == std::min(7, waiting); }));
        for (const char* path : kDropZones) {
            SCOPED_TRACE(path);
            const GameObject& zone = *h.engine().Find(path);
            const float x = zone.position().x;
            // Height 20 clears the crests, which the first test holds to 15 at most, so the pilot
            // crosses high and sinks once above the zone.
            ASSERT_TRUE(pilot.FlyTo(heli, x, 20.0f, 90.0f, [&] { return near(x, 20.0f); }))
                << "state " << static_cast<int>(gm()->State) << ", health " << gm()->health;
            // Ends when nobody on board is bound for this zone, which is at once if none of them
            // was.
            ASSERT_TRUE(pilot.FlyTo(heli, x, zone.position().y, 30.0f, [&] { return !cabin().containsValidSoldiers(zone); }));
            // They got off where the helicopter stands, after riding in their seats all the way.
            h.Frames(10);
            for (const Soldier* s : h.engine().FindObjectsOfType<Soldier>())
                if (s->goToSave && s->IsValidSafeZone(&zone)) {
                    EXPECT_NEAR(s->gameObject().position().x, x, 8.0f) << s->gameObject().name();
                    EXPECT_NEAR(s->gameObject().position().y, zone.position().y, 0.1f) << s->gameObject().name();
                }
        }
        ASSERT_TRUE(pilot.FlyTo(heli, 0.0f, 20.0f, 120.0f, [&] { return near(0.0f, 20.0f); }));
    }
    EXPECT_EQ(gm()->saved, 12);
    // Saving all twelve does not finish the flight here: success is awaited on the way down to the
    // pad.
    EXPECT_TRUE(pilot.FlyTo(heli, 0.0f, 0.0f, 60.0f, [&] { return gm()->State == eState::success; }));
    EXPECT_GT(gm()->health, 0.5f * gm()->maxHealth);
    std::printf("mission 29 won after %.0f s of game time with %.0f of %.0f health\n", gm()->elapsedTime, gm()->health,
                gm()->maxHealth);
}

}  // namespace
}  // namespace sky::test

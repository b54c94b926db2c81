/*
 * Checks a mission in which eight rangers ride on two rope ends under the helicopter, because
 * their four zones offer no place to land. Rope, OnRopes and RopesCarryFor read the slots of both
 * ropes as one load. HoverAt carries the helicopter kinematically for the boarding and release
 * tests, while the winning flight uses KeyPilot. The last test crashes with rangers on the ropes
 * and expects the checkpoint to bring back new, empty ropes that the same rangers can take. Play
 * has to begin through PlayFromHangar before the ropes are used.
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
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/rescue/SafeZone.h"
#include "game/screens/MissionFailedGUI.h"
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
// The winning flight visits the zones in this order on both trips.
const char* const kRopeZones[] = {"/RopeLedge", "/RopeRoof", "/RopeTrees", "/RopeHighLedge"};

// Mission 37 from a profile at that point of the campaign: the Hind, its cabin shut, two fast ropes.
class Mission37 : public ::testing::Test {
protected:
    void SetUp() override {
        // Set ahead of the load, so the scene starts up with this level already in the profile.
        User::ActLevel = 37;
        scene.Load(39, "Mission37", "maps/Mission37.tmj");
    }
    void TearDown() override { scene.Unload(); }
    static GameManager* gm() { return MissionScene::gm(); }
    static Helicopter& heli() { return *gm()->helicopter; }
    // Index 0 gives the first rope and any other index the second. It reads the helicopter's
    // references anew on each call, so after a reload it returns the new ropes. The result is null
    // when a rope is not there.
    static SoldierCollector* Rope(int i) {
        const Ref<GameObject>& r = i == 0 ? heli().ropeSoldierCollector1 : heli().ropeSoldierCollector2;
        return r ? r->GetComponent<SoldierCollector>() : nullptr;
    }
    // Uses both ropes without a null check, as RopesCarryFor does, so call them when both ropes
    // are fitted.
    static int OnRopes() { return Rope(0)->TakenSlots() + Rope(1)->TakenSlots(); }
    static bool RopesCarryFor(const GameObject& zone) {
        return Rope(0)->containsValidSoldiers(zone) || Rope(1)->containsValidSoldiers(zone);
    }
    // Looks down from y 60 over 200 units. A miss gives -1e9, so a hole counts as very deep ground
    // and not as height zero.
    static float GroundAt(float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 60.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 200.0f, kGround) ? hit.point.y : -1e9f;
    }
    // Flies the helicopter, held kinematic, to (x, y) at a steady pace, then hovers there a while.
    void HoverAt(float x, float y, float seconds) {
        heli().rigidbody()->SetKinematic(true);
        GameObject& o = heli().gameObject();
        const glm::vec2 to(x, y);
        glm::vec3 p = o.position();
        // Measures the remaining way again each frame and stops within 0.001 of the goal, which
        // keeps a zero vector away from normalize.
        for (glm::vec2 d = to - glm::vec2(p); glm::length(d) > 1e-3f; d = to - glm::vec2(p)) {
            // Moves at most 0.1 a frame, or 6 units a second, and shortens the last step to land
            // on the goal. Rising from 0 to 6.5 takes about 65 frames.
            p += glm::vec3(glm::normalize(d) * std::min(glm::length(d), 6.0f / 60.0f), 0.0f);
            o.SetPosition(p);
            h.Frames(1);
        }
        h.RunSeconds(seconds);
    }

    // Members are built from top to bottom and destroyed in reverse, so h has to stay above the
    // scene that refers to it.
    Harness h;
    FreshProfile profile;
    GameSettings tables;
    PhysicsSystem physics;
    MissionScene scene{h};
};

TEST_F(Mission37, EightRangersWaitForTheRopesAndFourZonesHaveNoRoomToLand) {
    EXPECT_EQ(gm()->mission.Mode, Mission::eMissionMode::DeployFastRope);
    EXPECT_EQ(heli().Type, HelicopterInfo::eType::Hind);
    EXPECT_EQ(MissionScene::hud()->saved_max, 8);
    gm()->PlayFromHangar();
    h.Frames(2);
    // Two ropes with two slots each, as checked below, give the four places shown on the display.
    EXPECT_EQ(MissionScene::hud()->heli_max, 4);
    EXPECT_FALSE(heli().soldierCollector->activeInHierarchy()) << "the cabin is shut in this mode";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Rope(i), nullptr);
        EXPECT_TRUE(Rope(i)->ropeCollector);
        EXPECT_EQ(Rope(i)->SlotCount(), 2);
        // The rope end answers for the player in a safe zone.
        EXPECT_TRUE(Rope(i)->gameObject().parent()->CompareTag("Player"));
    }
    const std::vector<Soldier*> all = h.engine().FindObjectsOfType<Soldier>();
    ASSERT_EQ(all.size(), 8u);
    for (const char* path : kRopeZones) {
        SCOPED_TRACE(path);
        const GameObject* zone = h.engine().Find(path);
        ASSERT_NE(zone, nullptr);
        int bound = 0;
        // Counts a ranger if this zone is the only one he accepts. Two for each of four zones adds
        // up to all eight rangers.
        for (const Soldier* s : all) bound += s->safeZones.size() == 1 && s->safeZones[0].get() == zone;
        EXPECT_EQ(bound, 2);
        const Collider* box = zone->GetComponent<Collider>();
        EXPECT_GE(box->size.y, 7.5f) << "a tall box a hanging rope end reaches";
        // No 8-unit stretch of level ground to set the Hind down on.
        const float x = zone->position().x, y = GroundAt(x);
        EXPECT_NEAR(zone->position().y, y, 0.05f);
        bool roomy = true;
        // Takes 17 samples, half a unit apart, over 8 units. One that differs from the centre by
        // half a unit or more is enough to make the place too rough for landing.
        for (float dx = -4.0f; dx <= 4.0f; dx += 0.5f) roomy = roomy && std::abs(GroundAt(x + dx) - y) < 0.5f;
        const bool trees = std::string(path) == "/RopeTrees";
        // The zone among the trees is excused, because its ground may be level; the other three
        // must fail the landing test by their ground alone.
        EXPECT_TRUE(!roomy || trees);
    }
    for (float x = -20.0f; x <= 360.0f; x += 1.0f) EXPECT_LE(GroundAt(x), 15.0f) << "at x " << x;
}

// Hovers first beside the ledge and then above it at the same height, so the sideways position
// alone decides whether the rangers let go.
TEST_F(Mission37, TheRopeEndInAZoneReleasesItsRangersAndOutsideDoesNot) {
    gm()->PlayFromHangar();
    h.Frames(2);
    // A low hover over the pad: the rangers run under it and take hold of the rope ends.
    HoverAt(0.0f, 6.5f, 8.0f);
    ASSERT_EQ(OnRopes(), 4);
    EXPECT_EQ(gm()->onHeli, 4);
    const GameObject& ledge = *h.engine().Find("/RopeLedge");
    const float x = ledge.position().x, y = ledge.position().y + 8.0f;
    // Which four rangers took hold is not settled here, so those bound for the ledge are counted
    // slot by slot, passing over empty slots. The count lies between 0 and 2, as two rangers are
    // bound for each zone.
    int bound = 0;
    for (int i = 0; i < 2; ++i)
        for (const slot& s : Rope(i)->slots)
            if (const Soldier* soldier = SoldierCollector::SoldierIn(s)) bound += soldier->IsValidSafeZone(&ledge);
    // Beside the ledge, the rope ends hang in the open: nobody lets go.
    // Up from the pad and across from the west: the rope trails behind, clear of the zone.
    HoverAt(0.0f, y + 10.0f, 1.0f);
    HoverAt(x - 6.0f, y + 10.0f, 2.0f);
    HoverAt(x - 6.0f, y, 3.0f);
    EXPECT_EQ(gm()->saved, 0);
    EXPECT_EQ(OnRopes(), 4);
    HoverAt(x, y, 3.0f);
    EXPECT_EQ(gm()->saved, bound);
    // With 2 riders bound for the ledge, 2 are saved and 2 must still hang on: the zone may not
    // release the others.
    EXPECT_EQ(OnRopes(), 4 - bound);
    EXPECT_FALSE(RopesCarryFor(ledge));
    for (const Soldier* s : h.engine().FindObjectsOfType<Soldier>())
        if (s->goToSave) {
            // Set down on the rock under him, on the ledge (its top is not flat).
            const glm::vec3 p = s->gameObject().position();
            // Compared with the ground at the ranger's own x and not at the zone's centre, since
            // the rock slopes.
            EXPECT_NEAR(p.y, GroundAt(p.x), 0.1f) << "at x " << p.x;
            EXPECT_NEAR(p.x, ledge.position().x, 3.0f);
            EXPECT_NEAR(p.y, ledge.position().y, 1.0f);
        }
}

TEST_F(Mission37, ACarefulPilotWinsItOnTheKeys) {
    gm()->PlayFromHangar();
    h.Frames(2);
    Helicopter& hh = heli();
    KeyPilot pilot(h);
    auto near = [&](float x, float y) {
        const glm::vec3 p = hh.gameObject().position();
        return std::abs(p.x - x) < 1.5f && std::abs(p.y - y) < 1.0f;
    };
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        // Hovers low over the pad and does not land, because the rangers take hold of the rope
        // ends below. Two trips of four make up the eight.
        ASSERT_TRUE(pilot.FlyTo(hh, 0.0f, 6.5f, 40.0f, [&] { return OnRopes() == 4; }));
        for (const char* path : kRopeZones) {
            SCOPED_TRACE(path);
            const GameObject& zone = *h.engine().Find(path);
            const float x = zone.position().x;
            // The ground is held to 15 at most by the first test, so 22 leaves seven units for the
            // hanging ropes and their riders.
            ASSERT_TRUE(pilot.FlyTo(hh, x, 22.0f, 90.0f, [&] { return near(x, 22.0f); }))
                << "state " << static_cast<int>(gm()->State) << ", health " << gm()->health;
            // Ends when neither rope holds a ranger for this zone, which is at once if there was
            // none to begin with.
            ASSERT_TRUE(pilot.FlyTo(hh, x, zone.position().y + 8.5f, 30.0f, [&] { return !RopesCarryFor(zone); }));
        }
        ASSERT_TRUE(pilot.FlyTo(hh, 0.0f, 22.0f, 120.0f, [&] { return near(0.0f, 22.0f); }));
    }
    EXPECT_EQ(gm()->saved, 8);
    // The ropes are empty by now, so the pilot can come right down to the pad, where success is
    // awaited.
    EXPECT_TRUE(pilot.FlyTo(hh, 0.0f, 0.0f, 60.0f, [&] { return gm()->State == eState::success; }))
        << "state " << static_cast<int>(gm()->State) << ", in the base zone " << gm()->isInBaseZone() << " landed " << gm()->landed();
    EXPECT_GT(gm()->health, 0.5f * gm()->maxHealth);
    std::printf("mission 37 won after %.0f s of game time with %.0f of %.0f health\n", gm()->elapsedTime, gm()->health,
                gm()->maxHealth);
}

TEST_F(Mission37, AfterACrashTheLastCheckpointHangsNewRopesTheRangersTakeAgain) {
    gm()->PlayFromHangar();
    h.Frames(2);
    HoverAt(0.0f, 6.5f, 8.0f);
    ASSERT_EQ(OnRopes(), 4);
    // Remembered before the crash, because afterwards the ropes are empty and no longer tell who
    // was riding.
    std::vector<Soldier*> riders;
    for (int i = 0; i < 2; ++i)
        for (const slot& s : Rope(i)->slots)
            if (Soldier* soldier = SoldierCollector::SoldierIn(s)) riders.push_back(soldier);
    ASSERT_EQ(riders.size(), 4u);
    // Saved while the four hang on the ropes, which is the state that the reload has to turn back
    // into waiting rangers.
    h.engine().Find("/Checkpoint1")->GetComponent<SafeZone>()->SaveState();
    heli().KillHeli(eDeathType::crash);
    // Gives the failure screen time to appear, since the test needs it to ask for the last
    // checkpoint.
    h.RunSeconds(1.5f);
    const std::vector<MissionFailedGUI*> failed = h.engine().FindObjectsOfType<MissionFailedGUI>();
    ASSERT_EQ(failed.size(), 1u);
    // Calls the screen's own handler, so the reload takes the path a player's choice would take.
    failed[0]->OnLastCheckPoint();
    h.Frames(2);
    ASSERT_EQ(gm()->State, eState::inprogress);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Rope(i), nullptr);
        const GameObject* end = Rope(i)->gameObject().parent();
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->name(), "hookModel") << "hung on a new rope";
        EXPECT_TRUE(end->CompareTag("Player"));
    }
    // The rangers saved on the ropes stand on the ground again, waiting, and take the new ropes.
    EXPECT_EQ(OnRopes(), 0);
    for (const Soldier* s : riders) {
        SCOPED_TRACE(s->gameObject().name());
        EXPECT_EQ(s->gameObject().tag(), "Soldier");
        // Without a parent, a ranger no longer hangs on any rope, old or new, and would not move
        // with the helicopter.
        EXPECT_EQ(s->gameObject().parent(), nullptr);
        EXPECT_NEAR(s->gameObject().position().y, 0.0f, 0.1f);
    }
    // Repeats the hover of the first boarding, so the new ropes must fill just as the old ones
    // did.
    HoverAt(0.0f, 6.5f, 8.0f);
    EXPECT_EQ(OnRopes(), 4);
}
}  // namespace
}  // namespace sky::test

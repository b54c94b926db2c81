/*
 * Plays the real mission 1 with an autopilot and checks that the radar and HUD follow what happens
 * in it. The fixture loads the mission over an in-memory profile store, a test starts play from
 * the hangar, and Fly then runs frames until the event it waits for has happened.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Autopilot.h"
#include "GameTypes.h"
#include "Harness.h"
#include "MissionScene.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/rescue/SafeZone.h"
#include "game/rescue/Soldier.h"
#include "game/root/GameSettings.h"
#include "game/screens/HUD.h"
#include "game/screens/Radar.h"
#include "input/Input.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "render/scene/RenderSystem.h"
#include "store/KeyValueStore.h"

using namespace sky;

namespace {

// Mission 1 as the game loads it, with the real HUD; play is driven by the autopilot.
class HudMissionTest : public ::testing::Test {
protected:
    // The store is exchanged before the scene loads, so the mission reads this test's profile.
    // TearDown goes the other way round.
    void SetUp() override {
        User::SetStore(store.get());
        scene.Load(3, "Mission1", "maps/Mission1.tmj");
    }
    void TearDown() override {
        scene.Unload();
        User::SetStore(nullptr);
    }
    static GameManager* gm() { return test::MissionScene::gm(); }
    static HUD* hud() { return test::MissionScene::hud(); }
    Radar* radar() { return hud()->radar.get(); }
    // Stops as soon as the condition holds or the frames run out, without telling which, so
    // callers assert the condition afterwards. At 60 frames a second, 60 * 120 frames are at most
    // two minutes of play.
    void Fly(int maxFrames, const std::function<bool()>& until) {
        for (int i = 0; i < maxFrames && !until(); ++i) {
            Input::BeginFrame();
            pilot.Drive();
            h.engine().Frame(1.0f / 60.0f);
        }
    }

    // The scene keeps to this harness, so the harness has to be declared before it and outlive it.
    test::Harness h;
    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    GameSettings tables;
    PhysicsSystem physics;
    test::MissionScene scene{h};
    Autopilot pilot{false};
};

// Checks the radar while the HUD is still hidden, so its entries cannot depend on play having
// begun.
TEST_F(HudMissionTest, RadarKnowsTheSoldiersAndZonesFromTheStart) {
    int soldiers = 0, zones = 0;
    for (Soldier* s : h.engine().FindObjectsOfType<Soldier>(true)) {
        ++soldiers;
        EXPECT_NE(radar()->Find(s->gameObject()), nullptr) << s->gameObject().name();
    }
    for (SafeZone* z : h.engine().FindObjectsOfType<SafeZone>(true))
        if (z->isCheckpoint) {
            ++zones;
            EXPECT_NE(radar()->Find(z->gameObject()), nullptr) << z->gameObject().name();
        }
    EXPECT_EQ(soldiers, 6);
    EXPECT_GE(zones, 1);
    EXPECT_FALSE(gm()->hudObject->activeSelf()) << "hidden in the hangar";
    gm()->PlayFromHangar();
    h.Frames(1);
    EXPECT_TRUE(gm()->hudObject->activeSelf());
}

TEST_F(HudMissionTest, BoardingAndDamageReachTheHud) {
    gm()->PlayFromHangar();
    HUD& u = *hud();
    const int seats = gm()->helicopter->NumberOfSoldiersOrCargoCapacity();
    h.Frames(1);
    EXPECT_EQ(u.lbl_carrying->text, "0/" + std::to_string(seats));
    EXPECT_EQ(u.lbl_objective_soldier->text, "0/6");
    EXPECT_FLOAT_EQ(u.pb_life->fillAmount, 1.0f);
    Fly(60 * 120, [&] { return gm()->onHeli > 0; });
    ASSERT_GT(gm()->onHeli, 0) << "the autopilot boards soldiers";
    h.Frames(12);  // the controller recounts every ten frames
    EXPECT_EQ(u.lbl_carrying->text, std::to_string(gm()->onHeli) + "/" + std::to_string(seats));

    // Takes 60 % of full health, leaving 0.4 at best. The flight may have cost some too, so the
    // bar is compared with the actual ratio and only required to be under a half.
    gm()->AddHealth(-gm()->maxHealth * 0.6f);
    h.Frames(1);
    EXPECT_NEAR(u.pb_life->fillAmount, gm()->LifeRatio(), 1e-5f);
    EXPECT_LT(u.pb_life->fillAmount, 0.5f);
    // Five characters are two digits of minutes, a colon and two of seconds.
    EXPECT_EQ(u.lbl_objective_time->text.size(), 5u);

    // Delivery takes longer than boarding, so this flight may last up to four minutes.
    Fly(60 * 240, [&] { return gm()->saved > 0; });
    ASSERT_GT(gm()->saved, 0) << "the autopilot delivers soldiers";
    EXPECT_EQ(u.lbl_objective_soldier->text, std::to_string(gm()->saved) + "/6");
}

}  // namespace

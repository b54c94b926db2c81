// Mission 4 played through the keys a player presses: a careful pilot flies at each group of
// targets in turn, hangs back at gun range while the door guns work, and lands at base.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "core/Resources.h"
#include "game/combat/ConvoyManager.h"
#include "game/combat/JeepConvoy.h"
#include "game/combat/EnemyConvoyManager.h"
#include "game/combat/EnemyMG.h"
#include "game/combat/JeepController.h"
#include "game/combat/JeepConvoy.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IDefendedTargets.h"
#include "game/mission/SaveableObject.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/root/GameSettings.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"

namespace sky::test {
namespace {

class MissionPlay : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(h.engine().types());
        MapLoader::Install(h.engine());
        physics = std::make_unique<PhysicsSystem>();
        ControlManager::SetPlatform(false);
        SaveableObject::Init();
        MissionCheckpoints::Clear();
    }
    void TearDown() override {
        h.engine().Reset();
        physics.reset();
        MissionCheckpoints::Clear();
        ControlManager::Reset();
    }

    GameManager* gm() { return GameManager::Current(); }
    Helicopter* heli() { return gm() ? gm()->helicopter.get() : nullptr; }

    // One frame with these keys held.
    void Hold(bool left, bool right) {
        if (left != left_) left ? h.KeyDown("Left Ctrl") : h.KeyUp("Left Ctrl");
        if (right != right_) right ? h.KeyDown("Right Ctrl") : h.KeyUp("Right Ctrl");
        left_ = left;
        right_ = right;
        h.Frames(1);
    }
    // Flies towards (x, y) for one frame: both keys climb, one key pushes that way, none sinks.
    void Steer(float x, float y) {
        const glm::vec3 p = heli()->gameObject().position();
        const glm::vec3 v = heli()->rigidbody()->velocity();
        const float wantVx = std::clamp((x - p.x) * 0.4f, -7.0f, 7.0f);
        const int dir = wantVx - v.x > 0.6f ? 1 : wantVx - v.x < -0.6f ? -1 : 0;
        const bool up = p.y + 0.6f * v.y < y;
        if (up) Hold(dir <= 0, dir >= 0);
        else Hold(dir < 0 && v.y > -1.5f, dir > 0 && v.y > -1.5f);
    }
    // Steers at (x, y) until `done` holds or `seconds` have passed; true when done.
    template <class F> bool FlyUntil(float x, float y, float seconds, F done) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (done() || gm()->State != eState::inprogress) return done();
            Steer(x, y);
            if (f % 120 == 0) {
                const glm::vec3 p = heli()->gameObject().position();
                log_ += fmt::format("t{} ({:.1f},{:.1f}) d{} h{} L{}R{}\n", f / 60, p.x, p.y, gm()->destroyed, gm()->health, left_, right_);
                if (extra_) log_ += extra_();
            }
        }
        return done();
    }

    // Over the pad at (x, y), then lets go and settles there until `done` or `seconds` pass.
    template <class F> void LandOn(float x, float y, float seconds, F done) {
        FlyUntil(x, y + 6.0f, 120.0f, [&] { return std::abs(heli()->gameObject().position().x - x) < 2.0f; });
        for (int f = 0; f < static_cast<int>(seconds * 60) && gm()->State == eState::inprogress && !done(); ++f) {
            if (std::abs(heli()->gameObject().position().x - x) > 3.0f) Steer(x, y + 2.0f);
            else Hold(false, false);
        }
    }
    // Home, then lets go over the pad and settles.
    void LandAtBase() {
        LandOn(0, 0, 20.0f, [] { return false; });
    }

    Harness h;
    GameSettings tables;
    FreshProfile profile;
    std::unique_ptr<PhysicsSystem> physics;
    bool left_ = false, right_ = false;
    std::string log_;
    std::function<std::string()> extra_;
};

TEST_F(MissionPlay, Mission4IsWonByTakingTheGroupsOneAtATimeAndLandingAtBase) {
    // A player who has flown missions 1 to 3 and fitted the Minimi door guns in the hangar.
    User::ActLevel = 4;
    User::BuyWeapon(WeaponInfo::eType::MinimiDoorMounted);
    User::SetActDoorWeaponType(WeaponInfo::eType::MinimiDoorMounted);
    ASSERT_EQ(h.engine().LoadSceneNow({6, "Mission4", "maps/Mission4.tmj"}).message(), "");
    h.Frames(2);
    ASSERT_NE(gm(), nullptr);
    ASSERT_TRUE(gm()->enemies.has_value());
    EXPECT_EQ(gm()->enemies->size(), 5u) << "four jeeps and a tank; the gun nest does not count";
    gm()->PlayFromHangar();
    h.Frames(30);
    ASSERT_FALSE(heli()->mainWeapons.empty()) << "the door guns are fitted";

    // Each stand: where to hover and how many targets should be down before moving on.
    struct Stand { const char* what; float x, y; int down; };
    for (const Stand& s : {Stand{"the motor pool's first jeep", 88, 9, 1}, Stand{"its second", 124, 9, 2},
                           Stand{"the tank in the ravine", 212, 12, 3},
                           Stand{"the jeep on the flats", 300, 9, 4}, Stand{"the last jeep", 418, 9, 5}}) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(FlyUntil(s.x, s.y, 60.0f, [&] { return gm()->destroyed >= s.down; }))
            << gm()->destroyed << " down, health " << gm()->health << "\n" << log_;
        ASSERT_EQ(gm()->State, eState::inprogress) << "the helicopter survives";
    }
    LandAtBase();
    EXPECT_EQ(gm()->State, eState::success) << "health " << gm()->health;
}

// A player at the point of the campaign where a mission opens, with the Minimi door guns.
void FitDoorGuns(int level) {
    User::ActLevel = level;
    User::BuyWeapon(WeaponInfo::eType::MinimiDoorMounted);
    User::SetActDoorWeaponType(WeaponInfo::eType::MinimiDoorMounted);
}

TEST_F(MissionPlay, Mission27IsWonByClearingTheAmbushAheadOfTheTrucks) {
    FitDoorGuns(27);
    ASSERT_EQ(h.engine().LoadSceneNow({29, "Mission27", "maps/Mission27.tmj"}).message(), "");
    h.Frames(2);
    ASSERT_NE(gm(), nullptr);
    ASSERT_EQ(gm()->mission.Mode, Mission::eMissionMode::Escort);
    gm()->PlayFromHangar();
    h.Frames(30);
    ASSERT_FALSE(heli()->mainWeapons.empty()) << "the door guns are fitted";
    EXPECT_EQ(heli()->Type, HelicopterInfo::eType::Sokol);

    // Ahead of the trucks: the post at the ford, then the ambush as it comes down the ridge
    // (it holds its fire until its stops), then the second wave the same way.
    struct Stand { const char* what; float x, y; int down; };
    for (const Stand& s : {Stand{"the post at the ford", 200, 9, 1}, Stand{"the ambush", 262, 10, 3},
                           Stand{"its second wave", 262, 10, 5}}) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(FlyUntil(s.x, s.y, 90.0f, [&] { return gm()->destroyed >= s.down; }))
            << gm()->destroyed << " down, health " << gm()->health << "\n" << log_;
        ASSERT_EQ(gm()->State, eState::inprogress) << "the helicopter survives";
    }
    EXPECT_TRUE(gm()->missionComplete) << "the road is clear: the post and both waves are down";
    EXPECT_EQ(gm()->saved, 3) << "all three trucks still drive";
    LandAtBase();
    EXPECT_EQ(gm()->State, eState::success) << "health " << gm()->health;
    EXPECT_EQ(gm()->health, gm()->maxHealth) << "the ambush holds its fire until the guns have it";
}

TEST_F(MissionPlay, Mission28IsWonByRunningDownTheColumnFromBehind) {
    FitDoorGuns(28);
    ASSERT_EQ(h.engine().LoadSceneNow({30, "Mission28", "maps/Mission28.tmj"}).message(), "");
    h.Frames(2);
    ASSERT_NE(gm(), nullptr);
    ASSERT_EQ(gm()->mission.Mode, Mission::eMissionMode::AttackSupply);
    gm()->PlayFromHangar();
    h.Frames(30);
    ASSERT_FALSE(heli()->mainWeapons.empty()) << "the door guns are fitted";
    EXPECT_EQ(heli()->Type, HelicopterInfo::eType::Sokol);

    // The last truck first, hovering 14 behind and 9 above it as the column drives on.
    const ConvoyManager* column = h.engine().Find("/ConvoyManager")->GetComponent<ConvoyManager>();
    ASSERT_EQ(column->jeeps.size(), 4u);
    for (int i = 3; i >= 0; --i) {
        const JeepConvoy* truck = column->jeeps[i].get();
        SCOPED_TRACE(truck->gameObject().name());
        for (int s = 0; s < 90 && !truck->IsKilled() && gm()->State == eState::inprogress; ++s) {
            const glm::vec3 at = truck->gameObject().position();
            FlyUntil(at.x - 14.0f, at.y + 9.0f, 1.0f, [&] { return truck->IsKilled(); });
        }
        EXPECT_TRUE(truck->IsKilled()) << "health " << gm()->health << "\n" << log_;
        ASSERT_EQ(gm()->State, eState::inprogress) << "the helicopter survives";
    }
    EXPECT_EQ(gm()->destroyed, 4);
    LandAtBase();
    EXPECT_EQ(gm()->State, eState::success) << "health " << gm()->health;
    EXPECT_GT(gm()->health, gm()->maxHealth / 2);
}

TEST_F(MissionPlay, Mission26IsWonByMeetingEachAssaultBeyondTheRidge) {
    FitDoorGuns(26);
    ASSERT_EQ(h.engine().LoadSceneNow({28, "Mission26", "maps/Mission26.tmj"}).message(), "");
    h.Frames(2);
    ASSERT_NE(gm(), nullptr);
    ASSERT_EQ(gm()->mission.Mode, Mission::eMissionMode::CloseAirSupport);
    gm()->PlayFromHangar();
    h.Frames(30);
    ASSERT_FALSE(heli()->mainWeapons.empty()) << "the door guns are fitted";

    // Each assault met over the clearing beyond the ridge, then the helicopter repaired on the
    // checkpoint deck behind the ridge before the next comes over the rise.
    const float deck = h.engine().Find("/CheckpointFront")->position().y;
    for (int wave = 0; wave < 3; ++wave) {
        SCOPED_TRACE(wave);
        const int before = gm()->destroyed;
        FlyUntil(470, 10, 200.0f, [&] { return gm()->next_EnemyConvoy > wave || gm()->missionComplete; });
        log_ += fmt::format("wave {} done: destroyed {} health {} town {} t {}\n", wave, gm()->destroyed - before, gm()->health,
                            gm()->DefendedTargets()->GetHealth(), gm()->elapsedTime);
        ASSERT_EQ(gm()->State, eState::inprogress) << log_;
        if (wave < 2) LandOn(352, deck, 20.0f, [&] { return gm()->health >= gm()->maxHealth; });
    }
    EXPECT_TRUE(gm()->missionComplete);
    LandAtBase();
    EXPECT_EQ(gm()->State, eState::success) << "health " << gm()->health;
}

}  // namespace
}  // namespace sky::test

/*
 * Checks the game's fixed tables of missions, helicopters and weapons row by row, and the lookups
 * that search them. The tables are read through static functions that answer from a live
 * GameSettings object, so the fixture keeps one alive for each table and lookup test. Two plain
 * tests near the end leave the fixture out, to see what is answered with no instance and with two
 * that overlap. The last test needs no table, as it builds its own missions to try one mode after
 * another.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/log/Log.h"
#include "game/root/GameSettings.h"

namespace sky {
namespace {

using Mode = Mission::eMissionMode;
using Amb = Mission::eAmbient;
using Heli = HelicopterInfo::eType;
using Weapon = WeaponInfo::eType;

class GameSettingsTest : public ::testing::Test {
protected:
    // Constructing this member is the whole set-up: from then on the static functions have tables
    // to answer from. Googletest builds a new fixture for each test, and the object has to
    // withdraw itself on destruction, since the test without an instance expects null in the same
    // process.
    GameSettings settings;
};

// The position of a row is its key. Row i must carry Level i, AppLevel i + 2 and the name
// MISSION_name_i, so a row inserted in the middle shifts all later ones. Row 4, for example, is
// the SearchAndDestroy mission at Sunset, with Level 4 and AppLevel 6.
TEST_F(GameSettingsTest, MissionTableHoldsEveryRowInLevelOrder) {
    // Holds just the columns that differ between missions; those with one shared value are checked
    // as constants in the loop.
    struct Row {
        Mode mode;
        Amb ambient;
        int warfare;
        float reward;
    };
    const Row expected[] = {
        {Mode::Soldier, Amb::Day, 15, std::numeric_limits<float>::max()},
        {Mode::Soldier, Amb::Day, 15, 60}, {Mode::Soldier, Amb::Day, 40, 100},
        {Mode::Cargo, Amb::Day, 15, 80}, {Mode::SearchAndDestroy, Amb::Sunset, 65, 135},
        {Mode::Soldier, Amb::Day, 65, 130}, {Mode::Convoj, Amb::Day, 15, 60},
        {Mode::Convoj, Amb::Sunset, 90, 140}, {Mode::Soldier, Amb::Storm, 15, 255},
        {Mode::Cargo, Amb::Day, 40, 150}, {Mode::Convoj, Amb::Day, 15, 130},
        {Mode::Cargo, Amb::Sunset, 90, 180}, {Mode::Soldier, Amb::Storm, 65, 300},
        {Mode::Soldier, Amb::Day, 15, 360}, {Mode::Cargo, Amb::Day, 40, 240},
        {Mode::Convoj, Amb::Storm, 90, 150}, {Mode::Soldier, Amb::Sunset, 90, 570},
        {Mode::Soldier, Amb::Day, 90, 90}, {Mode::Soldier, Amb::Day, 90, 290},
        {Mode::Soldier, Amb::Day, 90, 180}, {Mode::Soldier, Amb::Sunset, 90, 240},
        {Mode::Cargo, Amb::Storm, 90, 240}, {Mode::Soldier, Amb::Day, 90, 470},
        {Mode::Soldier, Amb::Day, 90, 340}, {Mode::Soldier, Amb::Sunset, 90, 570},
        {Mode::PrecisionStrike, Amb::Day, 90, 230}, {Mode::CloseAirSupport, Amb::Day, 90, 230},
        {Mode::Escort, Amb::Day, 15, 60}, {Mode::AttackSupply, Amb::Day, 15, 60},
        {Mode::Deploy, Amb::Day, 40, 100}, {Mode::Build, Amb::Day, 15, 80},
        {Mode::Cargo, Amb::Day, 15, 80}, {Mode::Soldier, Amb::Day, 90, 340},
        {Mode::Convoj, Amb::Storm, 90, 150}, {Mode::AttackSupply, Amb::Day, 15, 60},
        {Mode::Soldier, Amb::Day, 65, 130}, {Mode::Soldier, Amb::Day, 15, 80},
        {Mode::DeployFastRope, Amb::Day, 40, 100},
    };
    const auto& missions = *GameSettings::Missions();
    // Must stop the test on a mismatch: the loop runs to missions.size() and indexes expected with
    // it, so a longer table would read past the end of the array.
    ASSERT_EQ(missions.size(), std::size(expected));
    for (std::size_t i = 0; i < missions.size(); ++i) {
        SCOPED_TRACE(i);
        const Mission& m = missions[i];
        EXPECT_EQ(m.Level, static_cast<int>(i));
        EXPECT_EQ(static_cast<int>(m.AppLevel), static_cast<int>(i) + 2);  // tutorial 2, mission1 3, ...
        EXPECT_EQ(m.Name, "MISSION_name_" + std::to_string(i));
        EXPECT_EQ(m.Mode, expected[i].mode);
        EXPECT_EQ(m.AmbientType, expected[i].ambient);
        EXPECT_EQ(m.WarfareIntensity, expected[i].warfare);
        // Exact comparison works here because the rewards are whole numbers a float holds exactly,
        // or the largest float itself in row 0.
        EXPECT_EQ(m.RewardComplete, expected[i].reward);
        EXPECT_EQ(m.MilitaryIntensity, 5);
        EXPECT_EQ(m.unlockCondition.stars, 0);
        EXPECT_EQ(m.TimeLimit, 0.0f);
        EXPECT_EQ(m.MusicTheme, Mission::eMusicTheme::Desert);
        EXPECT_EQ(m.Checkpoints, 0);
        EXPECT_EQ(m.targetCount, 0);
        // MissionLookups relies on this for its miss at level 38.
        EXPECT_NE(m.Mode, Mode::Test);
    }
    // The rows run from 0 to 37. The same 38 is expected when no instance exists, so the count
    // can't come from a loaded table alone and has to be kept in step with it.
    EXPECT_EQ(GameSettings::MissionCount(), 38);
}

// Row order matters beyond this test: the lookup by unlock level returns the first match, and the
// choice of the last unlocked helicopter depends on which row comes last.
TEST_F(GameSettingsTest, HelicopterTableHoldsEveryRow) {
    struct Row {
        Heli type;
        const char* name;
        int slots;
        float handling, health;
        int unlock;
    };
    const Row expected[] = {
        {Heli::Sokol, "Sokol", 4, 0.8f, 2.0f, 0},    {Heli::Ninja, "Ninja", 2, 0.8f, 2.5f, 0},
        {Heli::Cobra, "Cobra", 3, 1.0f, 2.8f, 0},    {Heli::NH90, "NH90", 8, 1.0f, 2.5f, 4},
        {Heli::WZ10, "WZ10", 5, 1.1f, 3.0f, 4},      {Heli::Stallion, "Stallion", 12, 0.9f, 3.5f, 4},
        {Heli::Apache, "Apache", 5, 1.0f, 4.0f, 4},  {Heli::Halo, "Halo", 16, 0.9f, 4.0f, 4},
        {Heli::Hind, "Hind", 7, 1.2f, 5.0f, 4},
    };
    const auto& helis = *GameSettings::Helicopters();
    ASSERT_EQ(helis.size(), std::size(expected));
    for (std::size_t i = 0; i < helis.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(helis[i].Type, expected[i].type);
        EXPECT_EQ(helis[i].Name, expected[i].name);
        EXPECT_EQ(helis[i].Slots, expected[i].slots);
        // Compared bit for bit, so the table has to hold the same float literal; a value worked
        // out by arithmetic could differ in the last digit.
        EXPECT_EQ(helis[i].Handling, expected[i].handling);
        EXPECT_EQ(helis[i].Health, expected[i].health);
        EXPECT_EQ(helis[i].UnlockLevel, expected[i].unlock);
        EXPECT_EQ(helis[i].Price, 0);
        // With each row marked Cargo, a search for Attack matches nothing, which is what the
        // fallback rows in LastUnlockedHelicopterOfPurpose build on.
        EXPECT_EQ(helis[i].Purpose, HelicopterInfo::ePurpose::Cargo);
    }
}

// Weapon names count from 1, unlike mission names: row 0 is WEAPON_name_1 and row 10 is
// WEAPON_name_11.
TEST_F(GameSettingsTest, WeaponTableHoldsEveryRow) {
    struct Row {
        Weapon type;
        const char* name;
        float damage, fireRate;
        int unlock;
    };
    const Row expected[] = {
        {Weapon::MinimiDoorMounted, "WEAPON_name_1", 7, 1.0f, 2},
        {Weapon::M60DoorMounted, "WEAPON_name_2", 10, 0.75f, 2},
        {Weapon::MinigunDoorMounted, "WEAPON_name_3", 20, 0.5f, 4},
        {Weapon::M60, "WEAPON_name_4", 10, 1.0f, 2},
        {Weapon::Minigun, "WEAPON_name_5", 20, 0.5f, 4},
        {Weapon::GrenadeLauncherNose, "WEAPON_name_6", 30, 0.5f, 4},
        {Weapon::Rocket, "WEAPON_name_7", 200, 2.0f, 12},
        {Weapon::TOW, "WEAPON_name_8", 400, 2.0f, 18},
        {Weapon::Gunpod, "WEAPON_name_9", 20, 0.5f, 4},
        {Weapon::GunpodGatling, "WEAPON_name_10", 40, 0.5f, 4},
        {Weapon::GrenadeLauncherDoorMounted, "WEAPON_name_11", 30, 0.5f, 4},
    };
    const auto& weapons = *GameSettings::Weapons();
    ASSERT_EQ(weapons.size(), std::size(expected));
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(weapons[i].Type, expected[i].type);
        EXPECT_EQ(weapons[i].Name(), expected[i].name);
        EXPECT_EQ(weapons[i].GUI_Damage, expected[i].damage);
        EXPECT_EQ(weapons[i].GUI_FireRate, expected[i].fireRate);
        EXPECT_EQ(weapons[i].UnlockLevel, expected[i].unlock);
        EXPECT_EQ(weapons[i].Price, 0);
        EXPECT_EQ(weapons[i].Ammo, 0);
        EXPECT_EQ(weapons[i].UnlockPrice, 0);
        EXPECT_EQ(weapons[i].EquipPrice, 0);
    }
    // The enemy types exist in the enum but have no row, so a caller that may hold one has to
    // expect null.
    EXPECT_EQ(GameSettings::GetWeaponInfo(Weapon::Enemy_Shot), nullptr);
    EXPECT_EQ(GameSettings::GetWeaponInfo(Weapon::Enemy_Rocket), nullptr);
}

TEST_F(GameSettingsTest, MissionLookups) {
    ASSERT_NE(GameSettings::GetMission(5), nullptr);
    EXPECT_EQ(GameSettings::GetMission(5)->Level, 5);
    // No mission has mode Test, so an unknown level finds nothing.
    EXPECT_EQ(GameSettings::GetMission(38), nullptr);
    EXPECT_EQ(GameSettings::GetMissionByApplevel(eApplicationLevel::mission4).Level, 4);
    EXPECT_EQ(GameSettings::GetMissionByApplevel(eApplicationLevel::tutorial).Level, 0);

    // This record is not a table row, whose levels end at 37. It shares name, ambient, warfare and
    // reward with row 30 but differs in mode, SearchAndDestroy instead of Build, so returning that
    // row would not do.
    Mission debug = GameSettings::GetMissionByApplevel(eApplicationLevel::missionDEBUG);
    EXPECT_EQ(debug.Level, 99);
    EXPECT_EQ(debug.AppLevel, eApplicationLevel::missionDEBUG);
    EXPECT_EQ(debug.Name, "MISSION_name_30");
    EXPECT_EQ(debug.Mode, Mode::SearchAndDestroy);
    EXPECT_EQ(debug.AmbientType, Amb::Day);
    EXPECT_EQ(debug.WarfareIntensity, 15);
    EXPECT_EQ(debug.MilitaryIntensity, 5);
    EXPECT_EQ(debug.RewardComplete, 80.0f);
    // Fresh each time: changing one record leaves the next untouched.
    debug.RewardComplete = 1;
    EXPECT_EQ(GameSettings::GetMissionByApplevel(eApplicationLevel::missionDEBUG).RewardComplete, 80.0f);
}

TEST_F(GameSettingsTest, HelicopterLookups) {
    EXPECT_EQ(GameSettings::GetHelicopterInfo(Heli::Moonpod), nullptr);
    EXPECT_EQ(GameSettings::GetHelicopterInfo(Heli::Halo)->Slots, 16);
    {
        // The capture must be alive before the lookup, because the lookup itself writes the
        // message. None is answered with Sokol and a log line, whereas Moonpod above, which has no
        // row, gives null.
        LogCapture log;
        const HelicopterInfo* none = GameSettings::GetHelicopterInfo(Heli::None);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->Type, Heli::Sokol);
        EXPECT_TRUE(log.Contains("WHAT!"));
    }
    // The match is exact and the first row wins. Six helicopters unlock at 4 and NH90 stands first
    // among them; nothing unlocks at exactly 3, so that gives null and not the next lower one.
    EXPECT_EQ(GameSettings::GetHelicopterInfoByUnlockLevel(4)->Type, Heli::NH90);
    EXPECT_EQ(GameSettings::GetHelicopterInfoByUnlockLevel(3), nullptr);
    EXPECT_EQ(GameSettings::GetWeaponInfoByUnlockLevel(2)->Type, Weapon::MinimiDoorMounted);
    EXPECT_EQ(GameSettings::GetWeaponInfoByUnlockLevel(18)->Type, Weapon::TOW);
    EXPECT_EQ(GameSettings::GetWeaponInfoByUnlockLevel(5), nullptr);
}

// A helicopter counts only once the player's level is above its unlock level, and the last such
// row wins. At level 4 the rows with unlock 4 are still closed, leaving Cobra as the last with 0;
// at 5 they open and Hind, the final row, is chosen. Without a match for the purpose the answer is
// Sokol.
TEST_F(GameSettingsTest, LastUnlockedHelicopterOfPurpose) {
    struct Case {
        HelicopterInfo::ePurpose purpose;
        int actLevel;
        Heli expected;
    };
    const Case cases[] = {
        {HelicopterInfo::ePurpose::Cargo, 2, Heli::Cobra},  {HelicopterInfo::ePurpose::Cargo, 4, Heli::Cobra},
        {HelicopterInfo::ePurpose::Cargo, 5, Heli::Hind},   {HelicopterInfo::ePurpose::Attack, 2, Heli::Sokol},
        {HelicopterInfo::ePurpose::Attack, 40, Heli::Sokol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actLevel);
        EXPECT_EQ(GameSettings::SelectLastUnlockedHeliOfType(c.purpose, c.actLevel)->Type, c.expected);
    }
}

// Uses TEST and not the fixture, whose member would supply an instance. Tables and pointer lookups
// give null, the single values have defaults, and the lookup by application level answers with the
// debug record, Level 99, even for mission1.
TEST(GameSettingsWithoutInstance, AnswersDefaultsAndNothing) {
    EXPECT_EQ(GameSettings::Missions(), nullptr);
    EXPECT_EQ(GameSettings::Helicopters(), nullptr);
    EXPECT_EQ(GameSettings::GetMission(1), nullptr);
    EXPECT_EQ(GameSettings::GetHelicopterInfo(Heli::Sokol), nullptr);
    EXPECT_EQ(GameSettings::WaterDamagePerSecond(), 20.0f);
    EXPECT_EQ(GameSettings::ExtraAmmoMultiplier(), 2.0f);
    EXPECT_EQ(GameSettings::ExtraAmmoPrice(), 0.25f);
    EXPECT_EQ(GameSettings::MissionCount(), 38);
    EXPECT_EQ(GameSettings::GetMissionByApplevel(eApplicationLevel::mission1).Level, 99);
}

TEST(GameSettingsInstance, NewestAnswersAndOutlivesTheOldScenesTables) {
    auto oldScene = std::make_unique<GameSettings>();
    GameSettings newScene;
    // Differs from the default of 20, so a fall back to defaults after the old object dies would
    // show. A destructor that cleared the shared instance without checking whose it is would fail
    // both checks below.
    newScene.waterDamagePerSecond = 35;
    oldScene.reset();  // the old scene unloads after the new one started
    EXPECT_EQ(GameSettings::WaterDamagePerSecond(), 35.0f);
    ASSERT_NE(GameSettings::Missions(), nullptr);
}

TEST(MissionModes, AttackMissions) {
    const std::pair<Mode, bool> cases[] = {
        {Mode::Soldier, false},         {Mode::Cargo, false},           {Mode::Convoj, true},
        {Mode::SearchAndDestroy, true}, {Mode::PrecisionStrike, true},  {Mode::CloseAirSupport, true},
        {Mode::Escort, true},           {Mode::AttackSupply, true},     {Mode::Deploy, false},
        {Mode::Build, false},           {Mode::DeployFastRope, false},  {Mode::Test, false},
    };
    for (auto [mode, attack] : cases) {
        // The mode is the one argument that changes between cases, so the answer can't stem from
        // another field.
        Mission m(1, eApplicationLevel::mission1, "x", mode, 0, 1, 0, 0, Amb::Day, 15, 5, {}, 0);
        EXPECT_EQ(m.IsAttackMission(), attack) << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace sky

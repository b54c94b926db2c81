/*
 * Builds the mission, helicopter and weapon tables in code and answers lookups in them through
 * static functions. Constructing an object fills its three tables and makes it the one those
 * functions read; destroying it detaches them. Lookups scan from the front, so row order decides
 * which entry wins when several match. Returned pointers point into the current object's tables
 * and must not outlive it. Without an object the pointer lookups give nullptr, while the scalars,
 * the mission count and the scene lookup still give values.
 */
#include "game/root/GameSettings.h"

#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace sky {

// Destroying the current object sets this to null even if an older one is still alive, so queries
// stay empty until the next construction.
GameSettings* GameSettings::instance_ = nullptr;

namespace {

using Mode = Mission::eMissionMode;
using Amb = Mission::eAmbient;
using App = eApplicationLevel;
using Heli = HelicopterInfo::eType;
using Weapon = WeaponInfo::eType;

// The level also forms the text key, so level 4 gets "MISSION_name_4". The fixed arguments give
// each table mission military intensity 5, a condition of 0 stars and time limit 0.
Mission MissionRow(int level, App scene, Mode mode, Amb ambient, int warfare, float reward) {
    return Mission(level, scene, "MISSION_name_" + std::to_string(level), mode, 0, reward, 0.0f, 0.0f, ambient,
                   warfare, 5, Mission::UnlockCondition{0}, 0.0f);
}

// Relies on the mission scenes being numbered without gaps: mission1 is 3, so level 1 gives 3 and
// level 37 gives 39. Level 38 would give 40, which is missionDEBUG.
App MissionScene(int level) { return static_cast<App>(static_cast<int>(App::mission1) + level - 1); }

std::vector<Mission> BuildMissions() {
    struct Row {
        Mode mode;
        Amb ambient;
        int warfare;
        float reward;
    };
    // Missions 1 to 37 in level order.
    static constexpr Row kRows[] = {
        {Mode::Soldier, Amb::Day, 15, 60},          {Mode::Soldier, Amb::Day, 40, 100},
        {Mode::Cargo, Amb::Day, 15, 80},            {Mode::SearchAndDestroy, Amb::Sunset, 65, 135},
        {Mode::Soldier, Amb::Day, 65, 130},         {Mode::Convoj, Amb::Day, 15, 60},
        {Mode::Convoj, Amb::Sunset, 90, 140},       {Mode::Soldier, Amb::Storm, 15, 255},
        {Mode::Cargo, Amb::Day, 40, 150},           {Mode::Convoj, Amb::Day, 15, 130},
        {Mode::Cargo, Amb::Sunset, 90, 180},        {Mode::Soldier, Amb::Storm, 65, 300},
        {Mode::Soldier, Amb::Day, 15, 360},         {Mode::Cargo, Amb::Day, 40, 240},
        {Mode::Convoj, Amb::Storm, 90, 150},        {Mode::Soldier, Amb::Sunset, 90, 570},
        {Mode::Soldier, Amb::Day, 90, 90},          {Mode::Soldier, Amb::Day, 90, 290},
        {Mode::Soldier, Amb::Day, 90, 180},         {Mode::Soldier, Amb::Sunset, 90, 240},
        {Mode::Cargo, Amb::Storm, 90, 240},         {Mode::Soldier, Amb::Day, 90, 470},
        {Mode::Soldier, Amb::Day, 90, 340},         {Mode::Soldier, Amb::Sunset, 90, 570},
        {Mode::PrecisionStrike, Amb::Day, 90, 230}, {Mode::CloseAirSupport, Amb::Day, 90, 230},
        {Mode::Escort, Amb::Day, 15, 60},           {Mode::AttackSupply, Amb::Day, 15, 60},
        {Mode::Deploy, Amb::Day, 40, 100},          {Mode::Build, Amb::Day, 15, 80},
        {Mode::Cargo, Amb::Day, 15, 80},            {Mode::Soldier, Amb::Day, 90, 340},
        {Mode::Convoj, Amb::Storm, 90, 150},        {Mode::AttackSupply, Amb::Day, 15, 60},
        {Mode::Soldier, Amb::Day, 65, 130},         {Mode::Soldier, Amb::Day, 15, 80},
        {Mode::DeployFastRope, Amb::Day, 40, 100},
    };
    std::vector<Mission> missions;
    missions.reserve(std::size(kRows) + 1);
    // The tutorial's reward is never paid; the largest float marks that.
    missions.push_back(MissionRow(0, App::tutorial, Mode::Soldier, Amb::Day, 15, std::numeric_limits<float>::max()));
    // Level, scene and name key all come from a row's position. The fourth row becomes level 4 in
    // scene mission4, so inserting or removing a row in the middle renumbers those after it.
    int level = 1;
    for (const Row& r : kRows) {
        missions.push_back(MissionRow(level, MissionScene(level), r.mode, r.ambient, r.warfare, r.reward));
        ++level;
    }
    return missions;
}

// Arguments: type, name, slots, handling, health, unlock level. Rows ascend by unlock level, and
// SelectLastUnlockedHeliOfType relies on that because it keeps the last match.
std::vector<HelicopterInfo> BuildHelicopters() {
    return {
        HelicopterInfo(Heli::Sokol, "Sokol", 4, 0.8f, 2.0f, 0),
        HelicopterInfo(Heli::Ninja, "Ninja", 2, 0.8f, 2.5f, 0),
        HelicopterInfo(Heli::Cobra, "Cobra", 3, 1.0f, 2.8f, 0),
        HelicopterInfo(Heli::NH90, "NH90", 8, 1.0f, 2.5f, 4),
        HelicopterInfo(Heli::WZ10, "WZ10", 5, 1.1f, 3.0f, 4),
        HelicopterInfo(Heli::Stallion, "Stallion", 12, 0.9f, 3.5f, 4),
        HelicopterInfo(Heli::Apache, "Apache", 5, 1.0f, 4.0f, 4),
        HelicopterInfo(Heli::Halo, "Halo", 16, 0.9f, 4.0f, 4),
        HelicopterInfo(Heli::Hind, "Hind", 7, 1.2f, 5.0f, 4),
    };
}

std::vector<WeaponInfo> BuildWeapons() {
    // Arguments: type, name key, fire rate, damage, area of effect, accuracy (shown as fire rate), unlock level, price.
    return {
        WeaponInfo(Weapon::MinimiDoorMounted, "WEAPON_name_1", 0, 7, 0, 1.0f, 2, 0),
        WeaponInfo(Weapon::M60DoorMounted, "WEAPON_name_2", 0, 10, 0, 0.75f, 2, 0),
        WeaponInfo(Weapon::MinigunDoorMounted, "WEAPON_name_3", 0, 20, 0, 0.5f, 4, 0),
        WeaponInfo(Weapon::M60, "WEAPON_name_4", 0, 10, 0, 1.0f, 2, 0),
        WeaponInfo(Weapon::Minigun, "WEAPON_name_5", 0, 20, 0, 0.5f, 4, 0),
        WeaponInfo(Weapon::GrenadeLauncherNose, "WEAPON_name_6", 0, 30, 0, 0.5f, 4, 0),
        WeaponInfo(Weapon::Rocket, "WEAPON_name_7", 0, 200, 0, 2.0f, 12, 0),
        WeaponInfo(Weapon::TOW, "WEAPON_name_8", 0, 400, 0, 2.0f, 18, 0),
        WeaponInfo(Weapon::Gunpod, "WEAPON_name_9", 0, 20, 0, 0.5f, 4, 0),
        WeaponInfo(Weapon::GunpodGatling, "WEAPON_name_10", 0, 40, 0, 0.5f, 4, 0),
        WeaponInfo(Weapon::GrenadeLauncherDoorMounted, "WEAPON_name_11", 0, 30, 0, 0.5f, 4, 0),
    };
}

}  // namespace

// The tables are complete before instance_ changes, so a query can't meet a half-filled object.
GameSettings::GameSettings() : missions_(BuildMissions()), helicopters_(BuildHelicopters()), weapons_(BuildWeapons()) {
    instance_ = this;
}

GameSettings::~GameSettings() {
    // Never leave the static queries pointing at a dead table.
    if (instance_ == this) instance_ = nullptr;
}

const std::vector<HelicopterInfo>* GameSettings::Helicopters() { return instance_ ? &instance_->helicopters_ : nullptr; }
const std::vector<WeaponInfo>* GameSettings::Weapons() { return instance_ ? &instance_->weapons_ : nullptr; }
const std::vector<Mission>* GameSettings::Missions() { return instance_ ? &instance_->missions_ : nullptr; }

int GameSettings::MissionCount() {
    if (instance_) return static_cast<int>(instance_->missions_.size());
    // Built once, on the first call without an object, and from the same rows, so both paths give
    // 38.
    static const int count = static_cast<int>(BuildMissions().size());
    return count;
}

// The fallbacks repeat the member defaults in the header; change both together, or the answer
// depends on whether an object exists.
float GameSettings::WaterDamagePerSecond() { return instance_ ? instance_->waterDamagePerSecond : 20.0f; }
float GameSettings::ExtraAmmoMultiplier() { return instance_ ? instance_->extraAmmoMultiplier : 2.0f; }
float GameSettings::ExtraAmmoPrice() { return instance_ ? instance_->extraAmmoPrice : 0.25f; }

const Mission* GameSettings::GetMission(int level) {
    if (!instance_) return nullptr;
    for (const Mission& m : instance_->missions_)
        if (m.Level == level) return &m;
    // BuildMissions makes no row of mode Test, so an unknown level such as 38 passes this loop too
    // and ends in nullptr.
    for (const Mission& m : instance_->missions_)
        if (m.Mode == Mode::Test) return &m;
    return nullptr;
}

// Returns a copy, so the result outlives the object. Scenes without a row, such as menu or
// missionDEBUG, get the level 99 record, and so does every scene when no object exists.
Mission GameSettings::GetMissionByApplevel(eApplicationLevel applevel) {
    if (instance_) {
        for (const Mission& m : instance_->missions_)
            if (m.AppLevel == applevel) return m;
    }
    return Mission(99, App::missionDEBUG, "MISSION_name_30", Mode::SearchAndDestroy, 0, 80.0f, 0.0f, 0.0f, Amb::Day,
                   15, 5, Mission::UnlockCondition{0}, 0.0f);
}

const HelicopterInfo* GameSettings::GetHelicopterInfo(HelicopterInfo::eType type) {
    if (!instance_) return nullptr;
    if (type == Heli::None) {
        log::Warn("WHAT!");
        type = Heli::Sokol;
    }
    for (const HelicopterInfo& h : instance_->helicopters_)
        if (h.Type == type) return &h;
    return nullptr;
}

// Several types share a level and the first row wins: 0 gives Sokol, 4 gives NH90, and 1 gives
// nullptr.
const HelicopterInfo* GameSettings::GetHelicopterInfoByUnlockLevel(int level) {
    if (!instance_) return nullptr;
    for (const HelicopterInfo& h : instance_->helicopters_)
        if (h.UnlockLevel == level) return &h;
    return nullptr;
}

const WeaponInfo* GameSettings::GetWeaponInfo(WeaponInfo::eType type) {
    if (!instance_) return nullptr;
    for (const WeaponInfo& w : instance_->weapons_)
        if (w.Type == type) return &w;
    return nullptr;
}

const WeaponInfo* GameSettings::GetWeaponInfoByUnlockLevel(int level) {
    if (!instance_) return nullptr;
    for (const WeaponInfo& w : instance_->weapons_)
        if (w.UnlockLevel == level) return &w;
    return nullptr;
}

const HelicopterInfo* GameSettings::SelectLastUnlockedHeliOfType(HelicopterInfo::ePurpose purpose, int actLevel) {
    const HelicopterInfo* choice = GetHelicopterInfo(Heli::Sokol);
    if (!instance_) return choice;
    for (const HelicopterInfo& h : instance_->helicopters_) {
        const bool fits = h.Purpose == purpose || h.Purpose == HelicopterInfo::ePurpose::Multi;
        // The unlock level must be strictly below actLevel. For Cargo, actLevel 4 still gives
        // Cobra, the last row with 0, and actLevel 5 gives Hind, the last row with 4.
        if (fits && h.UnlockLevel < actLevel) choice = &h;
    }
    return choice;
}

}  // namespace sky

#pragma once
#include <optional>
#include <vector>

#include "game/root/HelicopterInfo.h"
#include "game/root/Mission.h"
#include "game/root/WeaponInfo.h"

namespace sky {

// The fixed tables of missions, helicopters and weapons. Every scene that needs them
// holds one; the most recently created one answers the static queries.
class GameSettings {
public:
    GameSettings();
    ~GameSettings();
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    // Designer-set scalars (scene data may change them on the instance).
    float waterDamagePerSecond = 20.0f;
    float extraAmmoMultiplier = 2.0f;
    float extraAmmoPrice = 0.25f;

    // The lists, or nullptr when no instance exists.
    static const std::vector<HelicopterInfo>* Helicopters();
    static const std::vector<WeaponInfo>* Weapons();
    static const std::vector<Mission>* Missions();
    // Rows of the mission table, also when no instance exists (the profile sizes its lists by it).
    static int MissionCount();

    static float WaterDamagePerSecond();
    static float ExtraAmmoMultiplier();
    static float ExtraAmmoPrice();

    // The first mission of that level, else the first of mode Test, else nothing.
    static const Mission* GetMission(int level);
    // The mission of that scene, else a fresh debug mission record.
    static Mission GetMissionByApplevel(eApplicationLevel applevel);
    // Asked for None it warns and answers for Sokol; a type without entry gives nullptr.
    static const HelicopterInfo* GetHelicopterInfo(HelicopterInfo::eType type);
    static const HelicopterInfo* GetHelicopterInfoByUnlockLevel(int level);
    static const WeaponInfo* GetWeaponInfo(WeaponInfo::eType type);
    static const WeaponInfo* GetWeaponInfoByUnlockLevel(int level);
    // The last unlocked helicopter (for the player's ActLevel) serving that purpose, Sokol if none.
    static const HelicopterInfo* SelectLastUnlockedHeliOfType(HelicopterInfo::ePurpose purpose, int actLevel);

private:
    static GameSettings* instance_;

    std::vector<Mission> missions_;
    std::vector<HelicopterInfo> helicopters_;
    std::vector<WeaponInfo> weapons_;
};

}  // namespace sky

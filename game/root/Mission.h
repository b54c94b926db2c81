#pragma once
#include <string>

#include "game/root/GameTypes.h"

namespace sky {

// One playable level: its scene, its rules and what it pays.
class Mission {
public:
    enum class eMissionMode : int {
        Soldier = 0, Cargo = 1, Convoj = 2, SearchAndDestroy = 3, PrecisionStrike = 4, CloseAirSupport = 5,
        Escort = 6, AttackSupply = 7, Deploy = 8, Build = 9, DeployFastRope = 10, Test = 11,
    };
    enum class eAmbient : int { None = 0, Day = 1, Sunset = 2, Storm = 3 };
    enum class eMusicTheme : int { None = 0, Desert = 1, Taiga = 2, Autumn = 3 };
    struct UnlockCondition {
        int stars = 0;
    };

    // The int parameter and the second and third float values are design leftovers the
    // table still carries; nothing reads them, so they are not kept.
    Mission(int level, eApplicationLevel scene, std::string name, eMissionMode mode, int unusedParam,
            float rewardComplete, float unusedValue1, float unusedValue2, eAmbient ambient, int warfareIntensity,
            int militaryIntensity, UnlockCondition unlock, float timeLimit);

    bool IsAttackMission() const;
    // The mode as the level data and the briefing write it ("SearchAndDestroy").
    static std::string ModeName(eMissionMode mode);

    int Level = 0;
    UnlockCondition unlockCondition;
    eApplicationLevel AppLevel = eApplicationLevel::start;
    std::string Name;
    eMissionMode Mode = eMissionMode::Soldier;
    eAmbient AmbientType = eAmbient::None;
    int WarfareIntensity = 0;
    int MilitaryIntensity = 0;
    eMusicTheme MusicTheme = eMusicTheme::Desert;
    float RewardComplete = 0.0f;
    float TimeLimit = 0.0f;
    int SaveParam = 0;
    int Checkpoints = 0;
    int targetCount = 0;
    std::string Desc;
};

}  // namespace sky

/*
 * Fills a mission record from a table row and classifies or names its mode.
 */
#include "game/root/Mission.h"

#include <utility>

namespace sky {

// The music theme is set to Desert for every mission built here. SaveParam, Checkpoints,
// targetCount and Desc have no parameter and keep their header defaults.
Mission::Mission(int level, eApplicationLevel scene, std::string name, eMissionMode mode, int /*unusedParam*/,
                 float rewardComplete, float /*unusedValue1*/, float /*unusedValue2*/, eAmbient ambient,
                 int warfareIntensity, int militaryIntensity, UnlockCondition unlock, float timeLimit)
    : Level(level),
      unlockCondition(unlock),
      AppLevel(scene),
      Name(std::move(name)),
      Mode(mode),
      AmbientType(ambient),
      WarfareIntensity(warfareIntensity),
      MilitaryIntensity(militaryIntensity),
      MusicTheme(eMusicTheme::Desert),
      RewardComplete(rewardComplete),
      TimeLimit(timeLimit) {}

bool Mission::IsAttackMission() const {
    switch (Mode) {
        case eMissionMode::Convoj:
        case eMissionMode::SearchAndDestroy:
        case eMissionMode::PrecisionStrike:
        case eMissionMode::CloseAirSupport:
        case eMissionMode::Escort:
        case eMissionMode::AttackSupply:
            return true;
        // Soldier, Cargo, Deploy, Build, DeployFastRope and Test end here, as would a mode added
        // later without its own case.
        default:
            return false;
    }
}

std::string Mission::ModeName(eMissionMode mode) {
    // Order must match eMissionMode. A number outside 0 to 11 is returned as digits, so 12 gives
    // "12".
    static const char* const names[] = {"Soldier", "Cargo", "Convoj", "SearchAndDestroy", "PrecisionStrike", "CloseAirSupport",
                                        "Escort", "AttackSupply", "Deploy", "Build", "DeployFastRope", "Test"};
    const int i = static_cast<int>(mode);
    return i >= 0 && i < 12 ? names[i] : std::to_string(i);
}

}  // namespace sky

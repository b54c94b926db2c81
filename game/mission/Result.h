#pragma once
#include "game/mission/GameTypesMission.h"
#include "game/root/Mission.h"

namespace sky {

// What a finished mission hands to the end screens.
struct Result {
    Mission mission{0, eApplicationLevel::start, "", Mission::eMissionMode::Test, 0, 0, 0, 0, Mission::eAmbient::None, 0, 0, {}, 0};
    float ElapsedTime = 0.0f;
    float BestTime = 0.0f;
    eDeathType deathType = eDeathType::none;
    int rewardStars = 0;
    float coins = 0.0f;
    bool completedBefore = false;
};

}  // namespace sky

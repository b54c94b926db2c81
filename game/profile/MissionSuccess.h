#pragma once

#include "game/root/Mission.h"

namespace sky {

// What a successful mission does to the profile: level raise, star bits, best time,
// reward, save. The mission controller calls Apply and builds its result from it.
class MissionSuccess {
public:
    struct Outcome {
        int rewardStars = 1;         // 1 to 3, for the result screen
        int coins = 0;               // the mission's reward, without collected coins
        int paid = 0;                // what went into the wallet
        bool completedBefore = false;
        float bestTime = 0.0f;
    };

    // continues: how often the run went on from a checkpoint. rewardMultiplier: the
    // share of the reward paid for a repeat (the root's MissionRewardMultiplier).
    static Outcome Apply(const Mission& mission, float elapsedTime, int continues, int collectedCoins,
                         float rewardMultiplier);
};

}  // namespace sky

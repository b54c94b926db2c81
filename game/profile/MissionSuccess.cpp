/*
 * Books a won mission into the static profile in User and returns what the result screen shows.
 * The old completion bit is read before the new bits are added, because it decides between the
 * full reward and the repeat share, and the save comes last so that it covers the changes made
 * before it.
 */
#include "game/profile/MissionSuccess.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/profile/User.h"

namespace sky {

MissionSuccess::Outcome MissionSuccess::Apply(const Mission& mission, float elapsedTime, int continues,
                                              int collectedCoins, float rewardMultiplier) {
    Outcome out;
    const bool inTime = elapsedTime <= mission.TimeLimit;
    const bool noContinue = continues == 0;
    const bool tutorial = mission.Level == 0;
    // In time but with one continue gives 1 + 1 + 0 = 2 stars.
    out.rewardStars = 1 + (inTime ? 1 : 0) + (noContinue ? 1 : 0);

    if (mission.Level == User::ActLevel) {
        User::ActLevel = mission.Level + 1;
        User::LastLevelPlayed = User::ActLevel;
    }
    out.completedBefore = (User::GetMissionRewards(mission.Level) & 1) != 0;

    if (!tutorial) {
        int bits = 1;
        if (inTime) bits |= 2;
        if (noContinue) bits |= 4;
        User::AddMissionRewards(mission.Level, bits);
        User::CurrentMissionrewards = bits;
    }
    User::RecordMissionTime(mission.Level, elapsedTime);

    if (tutorial) {
        out.coins = 0;
        out.paid = collectedCoins;
    } else {
        const float share = mission.RewardComplete * (out.completedBefore ? rewardMultiplier : 1.0f);
        const float rounded = std::ceil(share);
        // The limit is tested as a float because casting a larger float to int is undefined; a
        // negative share pays 0. A reward of 25 at a repeat share of 0.5 is 12.5, so 13 coins.
        out.coins = rounded >= static_cast<float>(std::numeric_limits<int>::max())
                        ? std::numeric_limits<int>::max()
                        : static_cast<int>(std::max(rounded, 0.0f));
        out.paid = static_cast<int>(
            std::min<long long>(static_cast<long long>(collectedCoins) + out.coins, std::numeric_limits<int>::max()));
    }
    User::AddCoins(out.paid);

    out.bestTime = User::GetMissionTime(mission.Level);
    User::gamestartend = true;
    User::CheckStarAchi();
    if (!tutorial) --User::nextRateAsk;
    // One save for the whole success: a kill can never keep the completion without the reward.
    User::Save();
    return out;
}

}  // namespace sky

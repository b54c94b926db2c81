/*
 * Grants at most one life per Tick once NextLifeDate has come, and keeps Counter at the seconds
 * left.
 */
#include "game/profile/LifeRegeneration.h"

#include <algorithm>
#include <cmath>

#include "game/profile/User.h"

namespace sky {

float LifeRegeneration::LifeRegenerationTime = 3600.0f;

void LifeRegeneration::Start() { UpdateCounter(); }

void LifeRegeneration::Tick() {
    if (User::Lifes() >= User::MaxLifes) return;
    if (User::Now() >= User::NextLifeDate) {
        User::SetLifes(std::min(User::Lifes() + 1, User::MaxLifes));
        // The step is added to the due date, not to the current time, so overdue time carries
        // over. At 3600 seconds, due 10:00 and now 11:30, two ticks grant a life each and leave
        // 12:00 if lives are still below the maximum.
        if (User::Lifes() <= User::MaxLifes - 1)
            User::NextLifeDate += std::chrono::seconds(std::lround(LifeRegenerationTime));
    }
    UpdateCounter();
}

void LifeRegeneration::UpdateCounter() {
    const auto left = std::chrono::duration<float>(User::NextLifeDate - User::Now()).count();
    Counter = std::clamp(left, 0.0f, LifeRegenerationTime);
}

}  // namespace sky

/*
 * Guards the changes to the game's time settings and lets the wall clock be frozen and moved by
 * hand.
 */
#include "Time.h"

#include <cmath>

#include "log/Log.h"

namespace sky {

void Time::SetTimeScale(float scale) {
    // Zero is allowed and pauses scaled time; NaN needs the isfinite test, as it is not less than
    // zero.
    if (!std::isfinite(scale) || scale < 0.0f) {
        log::Warn("Time scale {} refused; keeping {}", scale, timeScale_);
        return;
    }
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float step) {
    // A zero or negative step would stall the physics loop.
    if (!std::isfinite(step) || step <= 0.0f) {
        log::Warn("Physics step {} refused; keeping {}", step, fixedDeltaTime_);
        return;
    }
    fixedDeltaTime_ = step;
}

// Leaves maximumDeltaTime_ and a pinned Clock as they are.
void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    time_ = unscaledTime_ = fixedTime_ = 0.0;
    frameCount_ = 0;
    inPhysicsStep_ = false;
}

Clock::TimePoint Clock::Now() { return pinned_ ? pinnedAt_ : std::chrono::system_clock::now(); }
void Clock::Pin(TimePoint t) { pinned_ = true; pinnedAt_ = t; }
void Clock::Unpin() { pinned_ = false; }
void Clock::Advance(std::chrono::system_clock::duration d) {
    // A running clock is frozen at the present first, so after Advance it stands still until
    // Unpin.
    if (!pinned_) Pin(std::chrono::system_clock::now());
    pinnedAt_ += d;
}

}  // namespace sky

#pragma once

namespace sky {

// Slows or speeds the whole game, physics step included.
class TimeScaling {
public:
    // The physics step captured by the first call; -1 until then.
    static inline float BaseFixedTimeStep = -1.0f;
    static void TimeScale(float scale);
};

}  // namespace sky

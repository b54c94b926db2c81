#include "game/root/TimeScaling.h"

#include "core/Time.h"

namespace sky {

void TimeScaling::TimeScale(float scale) {
    if (BaseFixedTimeStep < 0.0f) BaseFixedTimeStep = Time::fixedDeltaTime();
    Time::SetTimeScale(scale);
    // A step of 0 would stall the physics loop and divide by zero in the flight model,
    // so a pause keeps the last positive step.
    const float step = BaseFixedTimeStep * scale;
    if (step > 0.0f) Time::SetFixedDeltaTime(step);
}

}  // namespace sky

#pragma once
#include <functional>

namespace sky {

// Small helpers every subsystem uses.
class Util {
public:
    // Calls action once, on the first frame on which at least delay seconds of unscaled
    // time have passed; runs on the scene's root, so it is dropped with the scene.
    static void CallWithDelay(std::function<void()> action, float delay);
    // An angle above 180 degrees becomes angle - 360; any other is returned unchanged.
    static float AngleDiffFromZero(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }
};

}  // namespace sky

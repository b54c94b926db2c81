#pragma once
#include <optional>
#include <string>

namespace sky {

// The "showIconNavtive" parameter "x_y" for an icon anchor projected to screen pixels
// (y upward from the bottom); the Java side counts y downward from the top.
// nullopt when a value is not finite, which a projection behind the camera can give.
std::optional<std::string> IconNativeParameter(float x, float yFromBottom, float screenHeight);

}  // namespace sky

#include "game/platform/IconNativeParameter.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace sky {

std::optional<std::string> IconNativeParameter(float x, float yFromBottom, float screenHeight) {
    const float y = screenHeight - yFromBottom;
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    // General form, 7 significant digits: whole values come out without a fraction.
    return fmt::format("{:.7g}_{:.7g}", x, y);
}

}  // namespace sky

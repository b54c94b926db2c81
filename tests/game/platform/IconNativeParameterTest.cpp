/*
 * Checks the text made from an icon's position and the screen height: x and height minus y, joined
 * by an underscore, or nothing when a coordinate is not finite.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/platform/IconNativeParameter.h"

TEST(IconNativeParameter, FlipsYToTheTopEdgeAndWritesShortNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y, height;
        std::optional<std::string> expected;
    };
    // For example, 50 on a height of 960 gives 910, and 1234.5678 is rounded to three decimals.
    const Case cases[] = {
        {100, 50, 960, "100_910"},
        {12.5f, 0.25f, 1080, "12.5_1079.75"},
        {1234.5678f, 0, 2000, "1234.568_2000"},
        {-20, 1000, 960, "-20_-40"},  // anchor off the screen: still sent as it is
        {nan, 50, 960, std::nullopt},
        {100, inf, 960, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.value_or("none"));
        EXPECT_EQ(sky::IconNativeParameter(c.x, c.y, c.height), c.expected);
    }
}

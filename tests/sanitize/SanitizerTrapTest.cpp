/*
 * Death tests that convert an out-of-range float and read past a heap array, passing only if the
 * process dies with the expected sanitizer message. Each first runs a valid input, so the helper
 * is known to work before it is made to trap.
 */
#include <gtest/gtest.h>

namespace {

// Kept out of line and fed through volatile so the compiler cannot fold the conversion away.
[[gnu::noinline]] int ToInt(float value) { return static_cast<int>(value); }

[[gnu::noinline]] int ReadPastEnd(int index) {
    int* cells = new int[4]{1, 2, 3, 4};
    const int value = cells[index];
    delete[] cells;
    return value;
}

}  // namespace

#ifdef SKYHOOK_SANITIZE_FLOAT_CAST
TEST(SanitizerTrapDeathTest, OutOfRangeFloatToIntStopsTheRun) {
    // 1.25e9 fits below the int limit of 2147483647; 3.0e9 does not.
    volatile float inRange = 2.5e9f / 2.0f;
    EXPECT_EQ(ToInt(inRange), 1250000000);
    volatile float tooBig = 3.0e9f;
    EXPECT_DEATH(ToInt(tooBig), "outside the range of representable values of type 'int'");
    volatile float notANumber = __builtin_nanf("");
    EXPECT_DEATH(ToInt(notANumber), "outside the range of representable values");
}
#endif

TEST(SanitizerTrapDeathTest, ReadPastAnArrayStopsTheRun) {
    EXPECT_EQ(ReadPastEnd(3), 4);
    EXPECT_DEATH(ReadPastEnd(4), "heap-buffer-overflow");
}

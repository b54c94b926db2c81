#pragma once
#include <cstdint>
#include <random>

namespace sky {

// The one source of random draws, so a seed repeats a whole run.
class Random {
public:
    static void Seed(std::uint64_t seed) { engine().seed(seed); }
    // A float from the closed range [min, max].
    static float Range(float min, float max);
    // An integer from [min, max): the upper end is excluded.
    static int Range(int min, int max);
    // A float from [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937_64& engine();
};

}  // namespace sky

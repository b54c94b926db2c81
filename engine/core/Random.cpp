#include "Random.h"

namespace sky {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(0);
    return e;
}

// Own mappings from the raw draws: the standard distributions differ between libraries,
// and a replay must give the same numbers everywhere.
float Random::Range(float min, float max) {
    const double u = static_cast<double>(engine()() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(engine()() % span));
}

}  // namespace sky

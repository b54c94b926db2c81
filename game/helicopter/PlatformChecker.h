#pragma once
#include <optional>

namespace sky {

// Which kind of device the game runs on, when the platform says so. Nothing in the game
// assigns it, so it stays without a value unless a launcher sets it.
class PlatformChecker {
public:
    enum class PlatformTypes { EDITOR = 0, IOS = 1, ANDROID = 2, ANDROID_TV = 3 };

    static inline std::optional<PlatformTypes> PlatformType;
};

}  // namespace sky

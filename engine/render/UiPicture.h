#pragma once
#include <cstdint>
#include <vector>

namespace sky {

// An RGBA picture kept in memory for the screen pass (a sprite atlas page, a whole image);
// the renderer uploads it on first use and again whenever version changes.
struct UiPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows bottom first
    unsigned version = 0;
};

}  // namespace sky

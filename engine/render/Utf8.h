#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace sky {

// UTF-8 to code points; malformed bytes become U+FFFD instead of stopping the text.
class Utf8 {
public:
    static std::vector<std::uint32_t> Decode(std::string_view text);
};

}  // namespace sky

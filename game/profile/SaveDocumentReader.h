#pragma once
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Expected.h"

namespace sky {

// Reads any JSON text into dictionaries, lists, strings, booleans and nulls; numbers keep
// their value and are taken as 32-bit floats when read through their text. In linear time,
// and without recursion, however the text is shaped.
class SaveDocumentReader {
public:
    // A real save is a few kilobytes with no nesting below its lists; anything far beyond
    // that is not a save and is refused before it can cost time or memory.
    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr std::size_t kMaxDepth = 16;

    // The game's own reading: text after the first complete value is ignored and a repeated
    // key keeps its last value. An error for an empty text, a syntax error inside the first
    // value, or a text too large or too deep. source names the text in the error.
    static Expected<nlohmann::ordered_json> Decode(std::string_view text, std::string_view source = "saveData");
    // As Decode, and also refuses text after the value and a key repeated in one dictionary.
    static Expected<nlohmann::ordered_json> DecodeStrict(std::string_view text, std::string_view source);

private:
    static Expected<nlohmann::ordered_json> Read(std::string_view text, std::string_view source, bool strict);
};

}  // namespace sky

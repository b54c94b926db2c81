#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sky {

// Reads any JSON text into dictionaries, lists, strings, booleans and nulls, with
// every number as a 32-bit float. Text after the first complete value is ignored.
class SaveDocumentReader {
public:
    // Nothing for an empty text or a syntax error inside the first value.
    static std::optional<nlohmann::ordered_json> Decode(std::string_view text);
};

}  // namespace sky

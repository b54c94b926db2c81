#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/profile/DateTime.h"

namespace sky {

// Text forms of the values inside the save document. Always the invariant culture
// (point decimal, month/day/year), whatever language the device runs in.
class SaveValueText {
public:
    static std::string Flag(bool value) { return value ? "1" : "0"; }
    static std::string Int(long long value) { return std::to_string(value); }
    static std::string Bool(bool value) { return value ? "True" : "False"; }
    // General format, 7 significant digits, exponent form from 1E+07 up and below 1E-05.
    static std::string Float(float value);
    // MM/dd/yyyy HH:mm:ss.
    static std::string Date(DateTime value);

    // Each parser takes the whole text (surrounding spaces allowed) or nothing.
    static std::optional<int> ParseInt(std::string_view text);
    // Also accepts a comma as the decimal separator.
    static std::optional<float> ParseFloat(std::string_view text);
    // Case-insensitive "true" / "false".
    static std::optional<bool> ParseBool(std::string_view text);
    // M/d/yyyy with an optional H:mm[:ss] [AM|PM], or yyyy-MM-dd[ |T]HH:mm[:ss].
    static std::optional<DateTime> ParseDate(std::string_view text);

    // The text a decoded value stands for: strings as they are, numbers in the float
    // form, booleans as True/False; nothing for null, lists and dictionaries.
    static std::optional<std::string> TextOf(const nlohmann::ordered_json& value);
};

}  // namespace sky

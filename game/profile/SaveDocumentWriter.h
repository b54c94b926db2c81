#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sky {

// Writes the save document in its fixed text form: ", " between members and elements,
// no other spaces, only printable ASCII inside strings (anything else is left out),
// numbers as 32-bit floats in the general format.
class SaveDocumentWriter {
public:
    // Nothing when the value holds something the form has no text for (binary data).
    static std::optional<std::string> Encode(const nlohmann::ordered_json& value);

private:
    static bool Append(const nlohmann::ordered_json& value, std::string& out);
    static void AppendString(const std::string& text, std::string& out);
};

}  // namespace sky

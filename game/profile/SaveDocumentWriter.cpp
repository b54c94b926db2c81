/*
 * Writes a JSON tree as text by walking it depth first and appending to one shared string. Encode
 * owns that string and returns it only when the whole walk succeeds, so a half-written document
 * does not reach the caller. Append calls itself for members and elements, so its call depth
 * follows the nesting of the value.
 */
#include "game/profile/SaveDocumentWriter.h"

#include "game/profile/SaveValueText.h"

namespace sky {

std::optional<std::string> SaveDocumentWriter::Encode(const nlohmann::ordered_json& value) {
    std::string out;
    out.reserve(2048);
    if (!Append(value, out)) return std::nullopt;
    return out;
}

bool SaveDocumentWriter::Append(const nlohmann::ordered_json& value, std::string& out) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Type::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) out += ", ";
                first = false;
                AppendString(key, out);
                out += ':';
                // A member that cannot be written stops the whole walk; the text gathered so far
                // is dropped by Encode.
                if (!Append(member, out)) return false;
            }
            out += '}';
            return true;
        }
        case Type::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ", ";
                first = false;
                if (!Append(element, out)) return false;
            }
            out += ']';
            return true;
        }
        case Type::string:
            AppendString(value.get_ref<const std::string&>(), out);
            return true;
        case Type::boolean:
            out += value.get<bool>() ? "true" : "false";
            return true;
        case Type::null:
            out += "null";
            return true;
        case Type::number_integer:
        case Type::number_unsigned:
        case Type::number_float:
            // Whatever way the number is held, it is narrowed to a float and written with at most
            // 7 significant digits: 16777217 comes out as 1.677722E+07.
            out += SaveValueText::Float(value.get<float>());
            return true;
        default:
            return false;
    }
}

void SaveDocumentWriter::AppendString(const std::string& text, std::string& out) {
    out += '"';
    for (const char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default: {
                const auto c = static_cast<unsigned char>(ch);
                // Each byte is judged alone, so a letter of several UTF-8 bytes vanishes
                // completely: Zoé is written as Zo.
                if (c >= 32 && c <= 126) out += ch;
                break;
            }
        }
    }
    out += '"';
}

}  // namespace sky

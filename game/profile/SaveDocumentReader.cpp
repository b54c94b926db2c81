#include "game/profile/SaveDocumentReader.h"

#include <string>
#include <vector>

namespace sky {

namespace {

using Json = nlohmann::ordered_json;

// Builds the value from parser events; containers are tracked on an explicit stack
// so a deeply nested text cannot exhaust the call stack.
class Builder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return Add(nullptr) != nullptr; }
    bool boolean(bool v) { return Add(v) != nullptr; }
    bool number_integer(number_integer_t v) { return Add(Number(static_cast<float>(v))) != nullptr; }
    bool number_unsigned(number_unsigned_t v) { return Add(Number(static_cast<float>(v))) != nullptr; }
    bool number_float(number_float_t v, const string_t&) { return Add(Number(static_cast<float>(v))) != nullptr; }
    bool string(string_t& v) { return Add(std::move(v)) != nullptr; }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json TakeRoot() { return std::move(root_); }

private:
    static Json Number(float v) { return Json(static_cast<double>(v)); }

    Json* Add(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        // A repeated key keeps its last value, as a dictionary would.
        Json& slot = top[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Open(Json container) {
        Json* slot = Add(std::move(container));
        stack_.push_back(slot);
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Json*> stack_;
    std::string key_;
};

}  // namespace

std::optional<nlohmann::ordered_json> SaveDocumentReader::Decode(std::string_view text) {
    Builder builder;
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                    /*strict=*/false);
    if (!ok) return std::nullopt;
    return builder.TakeRoot();
}

}  // namespace sky

/*
 * Builds a JSON tree from save text by feeding parser events to a Builder, and turns whatever
 * stopped it into a LoadError that names the source. Decode and DecodeStrict differ only in the
 * flag they hand to Read. Read refuses an oversized text, runs the parse, then asks the Builder
 * whether the root value was finished and whether an error or trailing text was noted. The
 * parser's own result is not used, because in the lenient mode a failure behind the first value
 * still leaves a usable root.
 */
#include "game/profile/SaveDocumentReader.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sky {

namespace {

using Json = nlohmann::ordered_json;

// Builds the value from parser events. Containers are tracked on an explicit stack and
// each open dictionary keeps an index of its keys, so neither depth nor width costs more
// than linear time or any call stack.
class Builder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit Builder(bool strict) : strict_(strict) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    // Integers are stored as doubles like other numbers, so 5 and 5.0 look alike to later code.
    // Beyond 2^53 the low digits of an integer are lost here.
    bool number_integer(number_integer_t v) { return Add(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) { return Add(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) { return Add(v); }
    bool string(string_t& v) { return Add(std::move(v)); }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        // Once the root value is finished, a syntax error can only concern the text behind it. For
        // {} x the root is kept and just the position is noted; Read decides whether that matters.
        if (complete_) {
            trailingAt_ = position;
        } else {
            std::string what = e.what();
            // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
            if (const auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
            error_ = "not JSON: " + what;
        }
        return false;
    }

    bool complete() const { return complete_; }
    std::optional<std::size_t> trailingAt() const { return trailingAt_; }
    const std::string& error() const { return error_; }
    const std::string& errorField() const { return errorField_; }
    Json TakeRoot() { return std::move(root_); }

private:
    // The container pointer leads into the parent's own storage. It stays valid because new values
    // go only into the top frame, so a parent cannot grow and move its children while one of them
    // is open.
    struct Frame {
        Json* container;
        std::unordered_map<std::string, std::size_t> keys;  // dictionaries only: key -> position
    };

    bool Add(Json value) { return Place(std::move(value)) != nullptr; }

    // Puts a finished scalar or an empty container where the parser currently stands and returns
    // its final address, which Open needs for the new frame. Null means a repeated key was
    // refused.
    Json* Place(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            // A scalar root has no closing event, so it is complete at once; a dictionary or list
            // is complete only when Close empties the stack.
            if (!root_.is_structured()) complete_ = true;
            return &root_;
        }
        Frame& top = stack_.back();
        if (top.container->is_array()) {
            top.container->push_back(std::move(value));
            return &top.container->back();
        }
        // An ordered_json dictionary is a vector of pairs that is searched from the front on
        // lookup. Appending to the vector directly, with the frame's index for duplicates, avoids
        // that search for each key.
        auto& members = static_cast<Json::object_t::Container&>(top.container->get_ref<Json::object_t&>());
        // With one frame open the key belongs to the root dictionary. It is remembered so that an
        // error deeper down can name the top-level field it lies under.
        if (stack_.size() == 1) topKey_ = key_;
        // The size before the append is the position the new member will get: the third distinct
        // key is indexed as 2.
        const auto [it, fresh] = top.keys.try_emplace(key_, members.size());
        if (!fresh) {
            if (strict_) {
                Fail(key_, "the key \"" + key_ + "\" appears more than once in one dictionary");
                return nullptr;
            }
            // A repeated key keeps its last value, as a dictionary would.
            Json& slot = members[it->second].second;
            // The member keeps its first position and takes the new value: a:1, b:2, a:3 becomes
            // a:3, b:2.
            slot = std::move(value);
            return &slot;
        }
        members.emplace_back(key_, std::move(value));
        return &members.back().second;
    }
    bool Open(Json container) {
        // Checked before anything is placed. The root container counts as a level, so sixteen
        // nested containers pass and the seventeenth is refused.
        if (stack_.size() >= SaveDocumentReader::kMaxDepth) {
            Fail(topKey_, "values nested more than " + std::to_string(SaveDocumentReader::kMaxDepth) +
                              " levels deep");
            return false;
        }
        Json* slot = Place(std::move(container));
        if (!slot) return false;
        stack_.push_back(Frame{slot, {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        if (stack_.empty()) complete_ = true;
        return true;
    }
    void Fail(const std::string& field, std::string message) {
        // Inside a nested value the top-level key is reported, not the inner one; it is empty when
        // the root is a list.
        errorField_ = stack_.size() > 1 ? topKey_ : field;
        error_ = std::move(message);
    }

    bool strict_;
    Json root_;
    std::vector<Frame> stack_;
    std::string key_;
    std::string topKey_;
    bool complete_ = false;
    std::optional<std::size_t> trailingAt_;
    std::string error_;
    std::string errorField_;
};

}  // namespace

Expected<nlohmann::ordered_json> SaveDocumentReader::Decode(std::string_view text, std::string_view source) {
    return Read(text, source, false);
}

Expected<nlohmann::ordered_json> SaveDocumentReader::DecodeStrict(std::string_view text, std::string_view source) {
    return Read(text, source, true);
}

Expected<nlohmann::ordered_json> SaveDocumentReader::Read(std::string_view text, std::string_view source,
                                                          bool strict) {
    const std::string file(source);
    if (text.size() > kMaxBytes)
        return LoadError{file, "", "",
                         std::to_string(text.size()) + " bytes, far more than a save document holds (at most " +
                             std::to_string(kMaxBytes) + ")"};
    Builder builder(strict);
    // Always parsed to the end, so that text after the value is seen; the game ignores it.
    Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, /*strict=*/true);
    if (!builder.complete()) {
        if (!builder.error().empty()) return LoadError{file, "", builder.errorField(), builder.error()};
        return LoadError{file, "", "", "not JSON: the text ends inside the value"};
    }
    if (!builder.error().empty()) return LoadError{file, "", builder.errorField(), builder.error()};
    if (strict && builder.trailingAt())
        return LoadError{file, "", "",
                         "text after the end of the document (at byte " + std::to_string(*builder.trailingAt()) + ")"};
    return builder.TakeRoot();
}

}  // namespace sky

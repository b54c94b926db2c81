/*
 * Loads text tables from JSON into Language objects. LoadDirectory looks for one file per language
 * id, LoadFile reads its bytes, and Parse runs the JSON parser over them with a TableReader as
 * event handler. The reader appends each pair to the table as it arrives and keeps the first
 * error, which Parse returns in place of the table, so a half-read table never reaches the caller.
 */
#include "game/localisation/TextTableLoader.h"

#include <fstream>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#ifndef SKYHOOK_ASSET_DIR
// Used when the build sets no asset folder; being relative, it depends on the working directory.
#define SKYHOOK_ASSET_DIR "assets"
#endif

namespace sky {
namespace {

using json = nlohmann::json;

// Builds the table while the parser reads, so duplicates and stray values are caught where they stand.
class TableReader : public json::json_sax_t {
public:
    TableReader(Language& table, std::string file) : table_(table), file_(std::move(file)) {}

    bool null() override { return Value("null"); }
    bool boolean(bool) override { return Value("a boolean"); }
    bool number_integer(number_integer_t) override { return Value("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Value("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Value("a number"); }
    bool binary(binary_t&) override { return Value("binary data"); }
    bool string(string_t& val) override {
        // Inside the object depth_ is 1 and key_ holds the key just read, since the parser reports
        // a key before its value. At depth 0 the whole document is a bare string.
        if (depth_ != 1) return Fail({}, "the table must be a JSON object of keys and texts");
        table_.dictionary.push_back({key_, val});
        return true;
    }
    bool start_object(std::size_t) override {
        // Only the outermost object is accepted; a nested one fails here, so depth_ never goes
        // past 1.
        if (depth_ != 0) return Value("an object");
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return Fail({}, "the table must be a JSON object of keys and texts");
        return Value("an array");
    }
    bool end_array() override { return true; }
    bool key(string_t& val) override {
        if (val.empty()) return Fail({}, "an empty key");
        // insert reports false for a key already seen: {"A": "x", "A": "y"} stops at the second A.
        if (!seen_.insert(val).second) return Fail(val, "the key is written twice");
        key_ = val;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // The library's text leads with its own error id; the part after it says what is wrong.
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        return Fail({}, "not valid JSON at byte " + std::to_string(position) + ": " + what);
    }

    bool Value(const std::string& kind) {
        if (depth_ == 0) return Fail({}, "the table must be a JSON object of keys and texts");
        return Fail(key_, "the text must be a string, not " + kind);
    }
    bool Fail(const std::string& key, std::string message) {
        // An error already stored is not overwritten, and the false result tells the parser to
        // stop.
        if (!error_) error_ = LoadError{file_, key, {}, std::move(message)};
        return false;
    }

    std::optional<LoadError> error_;

private:
    Language& table_;
    std::string file_;
    std::string key_;
    std::unordered_set<std::string> seen_;
    int depth_ = 0;
};

}  // namespace

std::filesystem::path TextTableLoader::DefaultDirectory() { return std::filesystem::path(SKYHOOK_ASSET_DIR) / "Text"; }

Expected<Language> TextTableLoader::Parse(std::string_view text, Language::eLanguage id, const std::string& file) {
    Language table;
    table.language = id;
    TableReader reader(table, file);
    // The two flags reject anything left after the closing brace and let the parser skip comments.
    const bool ok = json::sax_parse(text.begin(), text.end(), &reader, json::input_format_t::json, true, true);
    // Checked before ok, because the reader's error gives the cause and, where there is one, the
    // key.
    if (reader.error_) return *reader.error_;
    if (!ok) return LoadError{file, {}, {}, "not a valid text table"};
    return table;
}

Expected<Language> TextTableLoader::LoadFile(const std::filesystem::path& file, Language::eLanguage id) {
    // Binary mode keeps the bytes as stored, so byte positions in parse errors match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) return LoadError{file.string(), {}, {}, "cannot open the file"};
    std::ostringstream text;
    // An empty file leaves text empty and goes on to Parse, where the parser rejects it.
    text << in.rdbuf();
    if (in.bad()) return LoadError{file.string(), {}, {}, "cannot read the file"};
    return Parse(text.str(), id, file.string());
}

Expected<std::vector<Language>> TextTableLoader::LoadDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return LoadError{dir.string(), {}, {}, "no such folder"};
    std::vector<Language> tables;
    for (int i = 0; i < static_cast<int>(Language::eLanguage::MAX); ++i) {
        const auto id = static_cast<Language::eLanguage>(i);
        // Each id below MAX needs a name, as IdName's result is dereferenced directly.
        const auto file = dir / (std::string(*Language::IdName(id)) + ".json");
        if (!std::filesystem::exists(file, ec)) continue;
        auto table = LoadFile(file, id);
        if (!table) return table.error();
        tables.push_back(std::move(*table));
    }
    return tables;
}

}  // namespace sky

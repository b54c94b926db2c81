/*
 * Looks up texts by key and converts between language ids and names. dict_fast is an index of
 * pointers into dictionary, built by Init, so the entries must not be added to, removed or moved
 * while it is in use. GetWord builds it when empty, falls back to the default table and tidies the
 * text it returns.
 */
#include "game/localisation/Language.h"

#include <array>

namespace sky {
namespace {

// Position is the id, so the order must match eLanguage.
constexpr std::array<std::string_view, 11> kNames{"English", "French",  "Italian",           "German",
                                                  "Spanish", "Portugal", "Russian",          "Korean",
                                                  "SimplifiedChinese", "TraditionalChinese", "Japanese"};

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never itself replaced.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::optional<std::string_view> Language::IdName(eLanguage id) {
    const int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(kNames.size())) return std::nullopt;
    return kNames[static_cast<size_t>(i)];
}

std::optional<Language::eLanguage> Language::IdFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<eLanguage>(i);
    return std::nullopt;
}

Language::Language(const Language& other)
    : language(other.language), Enabled(other.Enabled), dictionary(other.dictionary),
      PreloadTextures(other.PreloadTextures) {
    if (!other.dict_fast.empty()) Init();
}

Language& Language::operator=(const Language& other) {
    if (this == &other) return *this;
    language = other.language;
    Enabled = other.Enabled;
    dictionary = other.dictionary;
    PreloadTextures = other.PreloadTextures;
    // Must come before Init: emplace keeps existing keys, so old pointers into the replaced
    // entries would survive.
    dict_fast.clear();
    if (!other.dict_fast.empty()) Init();
    return *this;
}

void Language::Init() {
    for (const Word& w : dictionary) dict_fast.emplace(w.key, &w);
}

std::string Language::GetWord(const std::string& key, Language* defaultLanguage) {
    const bool isDefault = defaultLanguage == nullptr || defaultLanguage == this;
    if (dict_fast.empty()) Init();
    std::string val;
    auto it = dict_fast.find(key);
    // An empty text counts as missing in a translated table, but is accepted in the default one,
    // where nothing is left to fall back on.
    if (it != dict_fast.end() && (!it->second->val.empty() || isDefault)) {
        val = it->second->val;
    } else if (isDefault) {
        return {};
    } else {
        // The default table is passed as its own default, which ends the recursion after one step.
        return defaultLanguage->GetWord(key, defaultLanguage);
    }
    ReplaceAll(val, "\\n", "\n");
    // Drops the space that follows this two-byte sequence.
    ReplaceAll(val, "\xC2\xA1 ", "\xC2\xA1");
    return val;
}

}  // namespace sky

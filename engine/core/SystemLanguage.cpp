/*
 * Works out the player's language as an English name, from a stored override or else from the
 * first locale variable in the environment that names one. A locale text is cut into a lower-case
 * language and an upper-case region, and only Chinese looks at the region.
 */
#include "SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace sky {
namespace {
// A function-local static is built on first use, so an override set during another file's static
// initialisation still lands in a live string.
std::string& Overridden() {
    static std::string value;
    return value;
}
}  // namespace

void SystemLanguage::Override(std::string language) { Overridden() = std::move(language); }

std::string SystemLanguage::FromLocale(const std::string& locale) {
    std::string lang, region;
    size_t i = 0;
    // Stops at the first non-letter: "de_DE.UTF-8" gives "de" and "DE", while "zh-Hant-TW" gives
    // "zh" and "HANT" and never reaches the "TW". The cast to unsigned char is needed because
    // isalpha on a negative char is undefined.
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    }
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO" || region == "HANT") return "ChineseTraditional";
        if (region == "CN" || region == "SG" || region == "HANS") return "ChineseSimplified";
        return "Chinese";
    }
    static const std::map<std::string, std::string> names{
        {"en", "English"},   {"de", "German"},     {"fr", "French"},   {"es", "Spanish"},    {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"},   {"ja", "Japanese"}, {"ko", "Korean"},     {"pl", "Polish"},
        {"tr", "Turkish"},   {"nl", "Dutch"},      {"sv", "Swedish"},  {"cs", "Czech"},      {"uk", "Ukrainian"},
        {"ar", "Arabic"},    {"fi", "Finnish"},    {"da", "Danish"},   {"no", "Norwegian"},  {"nb", "Norwegian"},
        {"hu", "Hungarian"}, {"el", "Greek"},      {"he", "Hebrew"},   {"th", "Thai"},       {"vi", "Vietnamese"},
        {"id", "Indonesian"}, {"ro", "Romanian"},  {"sk", "Slovak"},   {"bg", "Bulgarian"},
    };
    auto it = names.find(lang);
    return it == names.end() ? "Unknown" : it->second;
}

std::string SystemLanguage::Get() {
    if (!Overridden().empty()) return Overridden();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is unset, empty, "C" or "POSIX" passes the choice on to the next one.
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return FromLocale(v);
    }
    return "English";  // the C locale: no language chosen, the game's default
}

}  // namespace sky

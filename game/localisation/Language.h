#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

// One language's text table: its entries in stored order and the index over them.
class Language {
public:
    enum class eLanguage {
        English = 0,
        French = 1,
        Italian = 2,
        German = 3,
        Spanish = 4,
        Portugal = 5,
        Russian = 6,
        Korean = 7,
        SimplifiedChinese = 8,
        TraditionalChinese = 9,
        Japanese = 10,
        MAX = 11,
    };

    struct Word {
        std::string key;
        std::string val;  // may hold the two characters backslash n for a line break
        bool isPic = false;
        std::string fontName = "default";
    };

    // The member name of an id ("SimplifiedChinese"), also the table's file name; nothing for MAX or beyond.
    static std::optional<std::string_view> IdName(eLanguage id);
    static std::optional<eLanguage> IdFromName(std::string_view name);

    eLanguage language = eLanguage::English;
    bool Enabled = true;
    std::vector<Word> dictionary;
    bool PreloadTextures = false;
    std::unordered_map<std::string, const Word*> dict_fast;

    // Indexes the entries; the first entry of a key wins and a second run adds nothing.
    void Init();
    // The text of key with the default table's fallback; defaultLanguage is this table or
    // nullptr when this is the default. Empty when neither has a text.
    std::string GetWord(const std::string& key, Language* defaultLanguage);

    Language() = default;
    // The index points into dictionary, so a copy indexes its own entries afresh.
    Language(const Language& other);
    Language& operator=(const Language& other);
    Language(Language&&) = default;
    Language& operator=(Language&&) = default;
};

}  // namespace sky

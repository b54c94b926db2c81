#pragma once
#include <string_view>

namespace sky {

// The channel build's two-language switch, chosen once per process from the device's language.
class LanguageToolManager {
public:
    enum class LanguageTool { English = 0, Chinese = 1 };

    static inline LanguageTool mLanguage = LanguageTool::English;
    // Whether the channel build made the tool; other builds have no channel language.
    static inline bool isLoad = false;

    // The channel build's start-up; a second call changes nothing.
    static void Create();
    // Applies the tool language to every tool text of the scene, inactive ones too.
    static void ChangLanguge();
    // Chinese for any Chinese device language, English otherwise.
    static LanguageTool FromSystemLanguage(std::string_view systemLanguage);
    static std::string_view Name(LanguageTool language);
};

}  // namespace sky

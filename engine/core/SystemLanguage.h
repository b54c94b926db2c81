#pragma once
#include <string>

namespace sky {

// The device's language as a name: "English", "German", "Chinese", "ChineseSimplified",
// "ChineseTraditional", "Japanese", "Korean", ... "Unknown" when it cannot be told.
// On the desktop it comes from the locale environment (LC_ALL, LC_MESSAGES, LANG).
class SystemLanguage {
public:
    static std::string Get();
    // The name for a locale text such as "de_DE.UTF-8" or "zh_TW".
    static std::string FromLocale(const std::string& locale);
    // Tests and the Android side may set it; an empty value goes back to the environment.
    static void Override(std::string language);
};

}  // namespace sky

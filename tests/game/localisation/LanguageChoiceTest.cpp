/*
 * Checks which language a Localization settles on when it starts, and how that choice lives on. A
 * usable stored id comes first, then the channel's language once the tool is marked as loaded,
 * then the device's, and English when none of these leads to an enabled table. The tests put the
 * store, the static channel state and the device language in place before they call Start, because
 * the result depends on them. Later tests carry a choice from one service to the next, map device
 * names to channel languages and compare font faces.
 */
#include <optional>

#include <gtest/gtest.h>

#include "LocalisationFixture.h"
#include "render/Font.h"
#include "render/FontLibrary.h"

namespace sky {
namespace {

using L = Language::eLanguage;
using Tool = LanguageToolManager::LanguageTool;

// Russian is present but disabled, while Japanese has no table at all, so the cases can tell these
// two reasons for passing a language over apart.
std::vector<Language> ReleaseLike() {
    std::vector<Language> t;
    t.push_back(LocalisationFixture::Table(L::English, {{"hi", "Hello"}}));
    t.push_back(LocalisationFixture::Table(L::German, {{"hi", "Hallo"}}));
    t.push_back(LocalisationFixture::Table(L::Russian, {{"hi", "Privet"}}, false));
    t.push_back(LocalisationFixture::Table(L::Korean, {{"hi", "Annyeong"}}));
    t.push_back(LocalisationFixture::Table(L::SimplifiedChinese, {{"hi", "Ni hao"}}));
    return t;
}

TEST(LanguageChoice, StoredChoiceThenChannelThenDevice) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> stored;
        std::optional<Tool> channel;
        const char* device;
        L expected;
    };
    // Stored ids are the enum's values. Id 7 is Korean and beats both the Chinese channel and the
    // German device; id 6 is the disabled Russian table, so that case goes on to the device and
    // ends in German.
    const Case cases[] = {
        {"new player, English device", {}, {}, "English", L::English},
        {"new player, German device", {}, {}, "German", L::German},
        {"new player, Chinese device", {}, {}, "ChineseSimplified", L::SimplifiedChinese},
        {"new player, plain Chinese device", {}, {}, "Chinese", L::SimplifiedChinese},
        {"device language without a table", {}, {}, "Japanese", L::English},
        {"device language disabled", {}, {}, "Russian", L::English},
        {"device language unknown", {}, {}, "Unknown", L::English},
        {"channel Chinese", {}, Tool::Chinese, "English", L::SimplifiedChinese},
        {"channel English beats the device", {}, Tool::English, "German", L::English},
        {"stored choice wins", 7, Tool::Chinese, "German", L::Korean},
        {"stored English wins over a Chinese device", 0, {}, "ChineseSimplified", L::English},
        {"stored disabled table", 6, {}, "German", L::German},
        {"stored id without a table", 10, {}, "English", L::English},
        {"stored id out of range", 11, {}, "German", L::German},
        {"stored negative id", -1, {}, "English", L::English},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that the channel state and device language set by one
        // case are undone before the next begins.
        LocalisationFixture f;
        if (c.stored) f.store->SetInt("Lang", *c.stored);
        if (c.channel) {
            LanguageToolManager::isLoad = true;
            LanguageToolManager::mLanguage = *c.channel;
        }
        SystemLanguage::Override(c.device);
        Localization loc(ReleaseLike(), f.store.get());
        loc.Start();
        EXPECT_EQ(loc.CurrentLanguageId(), c.expected) << c.name;
        // An id that cannot be used stays in the store: with 10 stored the language becomes
        // English, yet Lang still reads 10.
        EXPECT_EQ(f.store->GetInt("Lang", -1), c.stored ? *c.stored : -1) << c.name << ": the start stores nothing of its own";
    }
}

TEST(LanguageChoice, AStoredChoiceIsReadAsEachSceneStarts) {
    LocalisationFixture f;
    SystemLanguage::Override("English");
    {
        // The inner scope destroys the first service before the second is built, so German has to
        // come over through the store.
        Localization first(ReleaseLike(), f.store.get());
        first.Start();
        first.ChangeNextLanguage();
        ASSERT_EQ(first.CurrentLanguageId(), L::German);
    }
    Localization next(ReleaseLike(), f.store.get());
    next.Start();
    EXPECT_EQ(next.CurrentLanguageId(), L::German);
    EXPECT_EQ(Localization::Localize("hi"), "Hallo");
}

TEST(LanguageChoice, ReleaseTablesKeepTheChoiceAcrossScenes) {
    LocalisationFixture f;
    SystemLanguage::Override("English");
    Localization::Unload();
    Localization::StartScene(f.store.get(), SKYHOOK_ASSET_DIR "/Text");
    ASSERT_NE(Localization::Instance, nullptr);
    EXPECT_EQ(Localization::Localize("back"), "Back");
    Localization::Instance->SetLanguage(L::SimplifiedChinese);
    Localization::StartScene(f.store.get(), SKYHOOK_ASSET_DIR "/Text");
    EXPECT_EQ(Localization::Instance->CurrentLanguageId(), L::SimplifiedChinese);
    EXPECT_EQ(Localization::Localize("back"), "返回");
    Localization::Unload();
}

TEST(LanguageChoice, ChannelToolFollowsAnyChineseDevice) {
    for (const char* chinese : {"Chinese", "ChineseSimplified", "ChineseTraditional"})
        EXPECT_EQ(LanguageToolManager::FromSystemLanguage(chinese), Tool::Chinese) << chinese;
    for (const char* other : {"English", "Japanese", "Unknown", ""})
        EXPECT_EQ(LanguageToolManager::FromSystemLanguage(other), Tool::English) << other;
}

TEST(LanguageChoice, TheFaceChangesOnlyAcrossScripts) {
    LocalisationFixture f;
    FontLibrary fonts(FontLibrary::DefaultDirectory());
    Localization loc(ReleaseLike(), f.store.get());
    loc.Start();
    loc.SetLanguage(L::German);
    // The faces are compared as pointers: German and Russian must share one Font object, and
    // Korean must bring the library's own CJK one.
    Font* latin = Localization::GetFont(fonts);
    ASSERT_NE(latin, nullptr);
    loc.SetLanguage(L::Russian);
    EXPECT_EQ(Localization::GetFont(fonts), latin);
    loc.SetLanguage(L::Korean);
    Font* east = Localization::GetFont(fonts);
    ASSERT_NE(east, nullptr);
    EXPECT_NE(east, latin);
    EXPECT_EQ(east, fonts.Get(FontLibrary::kCjk));
}

}  // namespace
}  // namespace sky

/*
 * Runs localisation inside the real engine, where scenes start the language service and components
 * show its texts. The SceneLanguage tests load the release Start scene with a fresh profile, let
 * the engine go on to the menu, and check that the language comes from the device at first and
 * from the player's choice afterwards. The last test is separate: it loads a small scene of its
 * own and checks signs that follow the channel tool's language instead of the Localization
 * service.
 */
#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "Harness.h"
#include "audio/AudioTypes.h"
#include "core/Resources.h"
#include "ui/RegisterUiTypes.h"
#include "core/SystemLanguage.h"
#include "game/audio/GameAudioTypes.h"
#include "game/localisation/LanguageTextMeshComponent.h"
#include "game/localisation/LocalisationTypes.h"
#include "game/localisation/Localization.h"
#include "game/platform/PlatformTypes.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/RootTypes.h"
#include "game/screens/ScreensTypes.h"
#include "render/scene/RegisterRenderTypes.h"
#include "render/scene/TextMesh.h"

namespace sky {
namespace {

using L = Language::eLanguage;

// The release start and menu scenes with the release tables: the root starts each scene's language.
class SceneLanguage : public ::testing::Test {
protected:
    // The component types must be registered before a scene is loaded, since the scene files name
    // their components by type.
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSET_DIR);
        auto& types = h.engine().types();
        RegisterRootTypes(types);
        RegisterPlatformTypes(types);
        RegisterAudioTypes(types);
        RegisterGameAudioTypes(types);
        // The release scenes draw a backdrop and show screens.
        RegisterRenderTypes(types);
        RegisterUiTypes(types);
        RegisterLocalisationTypes(types);
        RegisterScreensTypes(types);
        h.engine().SetSceneList({{0, "Start", "scenes/Start.json"}, {1, "Menu", "scenes/Menu.json"}});
        CGame::gpuName.clear();
        Localization::Unload();
    }
    // The engine is reset first, so the scene's objects are gone before the tables are unloaded.
    void TearDown() override {
        h.engine().Reset();
        Localization::Unload();
        SystemLanguage::Override({});
    }
    // Loads only the first scene of the list; the menu is reached by running the engine
    // afterwards. Comparing the message with an empty string prints the reason when the load
    // fails.
    void StartThenMenu() {
        ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[0]).message(), "");
        ASSERT_NE(Localization::Instance, nullptr);
    }

    test::Harness h;
    GameSettings tables;
    test::FreshProfile profile;
};

TEST_F(SceneLanguage, AChosenLanguageOutlivesTheSceneChange) {
    SystemLanguage::Override("English");
    StartThenMenu();
    EXPECT_EQ(Localization::Localize("loading"), "Loading...");
    // One step from English lands on Simplified Chinese, so the release tables offer no enabled
    // language between the two.
    Localization::Instance->ChangeNextLanguage();  // as the options screen does
    ASSERT_EQ(Localization::Instance->CurrentLanguageId(), L::SimplifiedChinese);
    // Long enough for the start scene to hand over to the menu; the next line stops the test if it
    // has not.
    h.RunSeconds(3.2f);
    ASSERT_EQ(h.engine().activeSceneName(), "Menu");
    EXPECT_EQ(Localization::Instance->CurrentLanguageId(), L::SimplifiedChinese);
    EXPECT_EQ(Localization::Localize("loading"), "加载中……");
    EXPECT_EQ(profile.store()->GetInt("Lang", -1), static_cast<int>(L::SimplifiedChinese));
}

TEST_F(SceneLanguage, ANewPlayerGetsTheDeviceLanguageAmongTheTables) {
    struct Case {
        const char* device;
        L expected;
    };
    for (const Case& c : {Case{"ChineseSimplified", L::SimplifiedChinese}, Case{"German", L::English}}) {
        // A stored choice would win over the device, so it is deleted to make each case a new
        // player. German has no usable release table and therefore ends in English.
        profile.store()->Delete("Lang");
        Localization::Unload();
        SystemLanguage::Override(c.device);
        StartThenMenu();
        EXPECT_EQ(Localization::Instance->CurrentLanguageId(), c.expected) << c.device;
    }
}

TEST(ChannelTexts, FollowTheToolLanguageInactiveOnesToo) {
    test::Harness h;
    RegisterRenderTypes(h.engine().types());
    RegisterLocalisationTypes(h.engine().types());
    LanguageToolManager::mLanguage = LanguageToolManager::LanguageTool::Chinese;
    // The two texts mark line breaks differently: an asterisk in the Chinese one, and a backslash
    // with n in the English one, which the JSON escape yields as two characters.
    ASSERT_TRUE(h.LoadScene(R"({"name": "Sign", "objects": [
        {"name": "Shown", "components": [{"type": "TextMesh"},
            {"type": "LanguageTextMeshComponent", "ChineseText": "上*下", "EnglishText": "Up\\nDown"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "TextMesh", "text": "old"},
            {"type": "LanguageTextMeshComponent", "ChineseText": "中", "EnglishText": "Middle"}]}]})"));
    auto text = [&](const char* path) { return h.engine().Find(path)->GetComponent<TextMesh>()->text; };
    EXPECT_EQ(text("/Shown"), "上\n下");
    // An inactive object keeps its old text when the scene loads; only the explicit language
    // change below reaches it.
    EXPECT_EQ(text("/Hidden"), "old");

    LanguageToolManager::mLanguage = LanguageToolManager::LanguageTool::English;
    LanguageToolManager::ChangLanguge();
    EXPECT_EQ(text("/Shown"), "Up\nDown");
    EXPECT_EQ(text("/Hidden"), "Middle");
    EXPECT_TRUE(h.log().ContainsPart("English======================="));
    h.engine().Reset();
}

}  // namespace
}  // namespace sky

#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "Harness.h"
#include "audio/AudioTypes.h"
#include "core/Resources.h"
#include "core/SystemLanguage.h"
#include "game/audio/GameAudioTypes.h"
#include "game/localisation/Localization.h"
#include "game/platform/PlatformTypes.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/RootTypes.h"

namespace sky {
namespace {

using L = Language::eLanguage;

// The release start and menu scenes with the release tables: the root starts each scene's language.
class SceneLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSET_DIR);
        auto& types = h.engine().types();
        RegisterRootTypes(types);
        RegisterPlatformTypes(types);
        RegisterAudioTypes(types);
        RegisterGameAudioTypes(types);
        h.engine().SetSceneList({{0, "Start", "scenes/Start.json"}, {1, "Menu", "scenes/Menu.json"}});
        CGame::gpuName.clear();
        Localization::Unload();
    }
    void TearDown() override {
        h.engine().Reset();
        Localization::Unload();
        SystemLanguage::Override({});
    }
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
    Localization::Instance->ChangeNextLanguage();  // as the options screen does
    ASSERT_EQ(Localization::Instance->CurrentLanguageId(), L::SimplifiedChinese);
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
        profile.store()->Delete("Lang");
        Localization::Unload();
        SystemLanguage::Override(c.device);
        StartThenMenu();
        EXPECT_EQ(Localization::Instance->CurrentLanguageId(), c.expected) << c.device;
    }
}

}  // namespace
}  // namespace sky

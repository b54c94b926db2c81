/*
 * Checks how pausing a mission opens, freezes time and ends, whether by resuming, restarting or
 * leaving for the menu. The fixture brings a mission into play, and the tests then press buttons,
 * step frames and read the results back. The pause screen is looked up through the popup layer's
 * slot, so an empty slot means it is closed. The time scale, the settings in User and the current
 * game manager are shared static state, which the tests set or look up again where they depend on
 * it.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/helicopter/ControlManager.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/HUD.h"
#include "game/screens/PauseGUI.h"
#include "game/screens/PopupLayer.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "store/KeyValueStore.h"
#include "ui/FormatText.h"

using namespace sky;

namespace {

// Mission 1 as the game loads it, in play, with the real HUD and popup layer.
class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(h.engine().types());
        MapLoader::Install(h.engine());
        // The numbers 1 and 3 belong to the entries; the index below counts positions, so [1] is
        // Mission1.
        h.engine().SetSceneList({{1, "Menu", "scenes/Menu.json"}, {3, "Mission1", "maps/Mission1.tmj"}});
        ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[1]).message(), "");
        // Hooked up after the first load, so the list holds just the loads a test causes itself.
        h.engine().onSceneLoaded = [this](const SceneEntry& e) { loads.push_back(e.name); };
        h.Frames(1);
        ASSERT_NE(GameManager::Current(), nullptr);
        GameManager::Current()->PlayFromHangar();
        h.Frames(1);
        ASSERT_EQ(GameManager::Current()->State, eState::inprogress);
        ControlManager::ControlManagerUpdateInput = true;
    }
    // The callback captures this fixture, so it is cleared before the reset. Some tests end
    // paused, and the static time scale would stay at 0 for the next one.
    void TearDown() override {
        h.engine().onSceneLoaded = nullptr;
        h.engine().Reset();
        Time::SetTimeScale(1.0f);
    }
    PopupLayer* popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
    HUD* hud() {
        GameManager* gm = GameManager::Current();
        return gm && gm->hudObject ? gm->hudObject->GetComponent<HUD>() : nullptr;
    }
    PauseGUI* pause() {
        GameObject* o = popups() ? popups()->pauseGUI.get() : nullptr;
        return o ? o->GetComponent<PauseGUI>() : nullptr;
    }
    // Opens the pause screen with the HUD's button and lets its back lock run out.
    PauseGUI& OpenPause() {
        hud()->btn_pause->Submit();
        h.Frames(40);
        PauseGUI* p = pause();
        EXPECT_NE(p, nullptr);
        return *p;
    }

    test::Harness h;
    test::FreshProfile profile;
    // The profile must be declared before this member, which takes its pointer from it.
    KeyValueStore* store = profile.store();
    GameSettings tables;
    PhysicsSystem physics;
    std::vector<std::string> loads;
};

TEST_F(PauseTest, PauseButtonStopsTimeUntilResume) {
    // Dogtags count from 0 and the panel's children from 1, so tag 0 lights child "1".
    User::RegisterDogtag(GameManager::Current()->mission.Level, 0);
    PauseGUI& p = OpenPause();
    EXPECT_TRUE(p.dogtags->Find("1")->activeSelf()) << "the one dogtag found here";
    EXPECT_FALSE(p.dogtags->Find("2")->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    const double frozen = Time::time();
    Time::SetTimeScale(1.0f);  // something else asks for play while paused
    h.Frames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the open pause screen keeps play frozen";
    // Leaves room for a frame that runs before the pause screen puts the scale back to 0.
    EXPECT_NEAR(Time::time(), frozen, 0.05);
    EXPECT_FALSE(hud()->IsTopLayer());

    const Mission& m = GameManager::Current()->mission;
    EXPECT_EQ(p.MissionTitle->text, FormatText(Localization::Localize("MISSION_TITLE"), {static_cast<long long>(m.Level)}));
    EXPECT_EQ(p.MissionDescr->text, Localization::Localize("MISSION_" + std::to_string(m.Level)));
    EXPECT_EQ(p.MissionType->text, "Soldier");

    p.btn_resume->Submit();
    h.Frames(2);
    EXPECT_EQ(pause(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    const double resumed = Time::time();
    h.Frames(30);
    // The scale alone does not prove that time moves. 30 frames at 60 a second are 0.5 seconds, so
    // 0.4 leaves some slack.
    EXPECT_GT(Time::time(), resumed + 0.4);
    EXPECT_TRUE(hud()->IsTopLayer());
}

TEST_F(PauseTest, BackResumes) {
    // Two routes to the same end: a key found by the control manager's scan, and its back event
    // sent directly.
    const std::function<void(test::Harness&)> backs[] = {
        [](test::Harness& hh) {
            // The game's loop scans the keys for the control manager; here the test does.
            hh.KeyDown("Escape");
            hh.Frames(1);
            ControlManager::Update();
            hh.KeyUp("Escape");
            hh.Frames(1);
            // The second scan sees the key released, so it is not still held for later.
            ControlManager::Update();
        },
        [](test::Harness& hh) {
            ControlManager::ControlManagerUpdateInput = true;  // as in a frame the manager scanned
            ControlManager::OnButtonPressed.Send(ControlManager::eControlButton::BACK);
            hh.Frames(1);
        },
    };
    for (std::size_t i = 0; i < std::size(backs); ++i) {
        SCOPED_TRACE(i == 0 ? "Escape" : "the control manager's back");
        OpenPause();
        backs[i](h);
        h.Frames(1);
        EXPECT_EQ(pause(), nullptr);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(h.engine().activeSceneName(), "Mission1") << "back resumes, never leaves the mission";
        h.Frames(40);
    }
}

TEST_F(PauseTest, RestartReloadsTheMissionOnce) {
    PauseGUI& p = OpenPause();
    Button* restart = p.btn_restart.get();
    restart->Submit();
    // Fetched again, since the first press may have emptied the reference.
    if (Button* again = p.btn_restart.get()) again->Submit();  // a double tap
    // A third request for the same level, past the button; together they must give one load.
    CGame::Instance->ChangeApplicationLevel(eApplicationLevel::mission1);
    h.Frames(60);
    ASSERT_EQ(loads, std::vector<std::string>{"Mission1"});
    EXPECT_TRUE(User::gamestartend);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    ASSERT_NE(GameManager::Current(), nullptr);
    EXPECT_NE(GameManager::Current()->State, eState::inprogress) << "a fresh run starts in the hangar";
    EXPECT_EQ(pause(), nullptr);
}

TEST_F(PauseTest, MenuLoadsTheMenuOnTheMissionMap) {
    // Cleared first, so the true below comes from the button. It is read before a frame follows
    // the press.
    User::ShowMissionSelect = false;
    OpenPause().btn_menu->Submit();
    EXPECT_TRUE(User::ShowMissionSelect) << "the menu opens on the mission map";
    h.Frames(60);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
    EXPECT_EQ(h.engine().activeSceneName(), "Menu");
    EXPECT_TRUE(store->Has("saveData"));
}

TEST_F(PauseTest, FocusLossInPlayOpensItOnce) {
    h.engine().SetFocus(false);
    h.Frames(1);
    ASSERT_NE(pause(), nullptr);
    // Kept to compare by address: a second pause screen in the slot would be another object.
    const GameObject* opened = popups()->pauseGUI.get();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    h.engine().SetFocus(true);
    h.engine().SetFocus(false);
    h.Frames(1);
    EXPECT_EQ(popups()->pauseGUI.get(), opened);
}

TEST_F(PauseTest, SwitchesFlipTheirSettingAndSaveIt) {
    // Member pointers let one loop check both switches; setting points at the static flag in User.
    struct Case {
        const char* name;
        bool* setting;
        Ref<Button> PauseGUI::*button;
        Ref<Image> PauseGUI::*switchImage;
        Ref<Image> PauseGUI::*ledOn;
        Ref<Image> PauseGUI::*ledOff;
    };
    const Case cases[] = {
        {"music", &User::IsMusicEnabled, &PauseGUI::btn_music, &PauseGUI::MusicButton, &PauseGUI::Musicledon,
         &PauseGUI::Musicledoff},
        {"sound", &User::IsSoundEnabled, &PauseGUI::btn_sound, &PauseGUI::SoundsButton, &PauseGUI::Soundsledon,
         &PauseGUI::Soundsledoff},
    };
    PauseGUI& p = OpenPause();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(*c.setting);
        // One lamp is lit at a time: yellow on the first for on, red on the second for off.
        EXPECT_EQ((p.*c.ledOn)->color, p.ledYellowColor);
        EXPECT_EQ((p.*c.ledOff)->color, p.ledGrayColor);
        EXPECT_EQ((p.*c.switchImage)->color, p.SwitchOnColor);
        (p.*c.button)->Submit();
        EXPECT_FALSE(*c.setting);
        EXPECT_EQ((p.*c.ledOn)->color, p.ledGrayColor);
        EXPECT_EQ((p.*c.ledOff)->color, p.ledRedColor);
        EXPECT_EQ((p.*c.switchImage)->color, p.SwitchOffColor);
        *c.setting = true;
        // The flag was put back to true by hand, so the false after loading can come from the
        // saved profile alone.
        ASSERT_TRUE(User::Load());
        EXPECT_FALSE(*c.setting) << "the switch saved the profile";
        (p.*c.button)->Submit();
        EXPECT_TRUE(*c.setting);
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the switches leave the game paused";
}

}  // namespace

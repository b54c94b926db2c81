/*
 * Tests the popup and menu layers, the screens they open and the way a back press travels through
 * them. Load builds a small scene whose root creates both layers, next to a screen that counts its
 * back actions and a simple mission controller. Tests open a popup or fill its slot, send a press
 * through the control manager and check what reacted. The layers, the button listeners and the
 * platform type are static, so the fixtures clear state between tests. The television tests load a
 * scene of their own with the gamepad hint, after setting the platform.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FreshProfile.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/PlatformChecker.h"
#include "game/localisation/Localization.h"
#include "game/platform/PlatformTypes.h"
#include "game/root/CGame.h"
#include "game/root/IMissionController.h"
#include "game/root/RootTypes.h"
#include "game/screens/CongratPopupGUI.h"
#include "game/screens/GUIMenu.h"
#include "game/screens/GamepadHint.h"
#include "game/screens/LoadingGUI.h"
#include "game/screens/StartGameGUI.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ScreensTypes.h"
#include "game/screens/WaitGUI.h"
#include "ui/PointerEvent.h"
#include "game/localisation/LocalisationTypes.h"
#include "ui/RegisterUiTypes.h"
#include "ui/Text.h"

using namespace sky;
using B = ControlManager::eControlButton;

namespace {

// A full screen whose back action counts how often it ran.
struct CountingScreen : GUIMenu {
    int backs = 0;
    // Registers on start, which is why Load runs a frame before a test presses anything.
    void OnStart() override { InitOkButtons({}, [this] { ++backs; }); }
};

// In progress from the start and never a tutorial; the orders to play do nothing. Tests change
// heliAlive alone.
struct FakeMission : Component, IMissionController {
    bool heliAlive = true;
    void Init() override {}
    bool IsInProgress() const override { return true; }
    bool IsTutorialMission() const override { return false; }
    void DestroyMusic() override {}
    void StartTutorialPlay() override {}
    void PlayFromHangar() override {}
    bool IsHeliAlive() const override { return heliAlive; }
};

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        ControlManager::Reset();
        auto& types = h.engine().types();
        RegisterRootTypes(types);
        RegisterPlatformTypes(types);
        RegisterUiTypes(types);
        RegisterScreensTypes(types);
        RegisterLocalisationTypes(types);
        types.Add<CountingScreen>("CountingScreen");
        types.Add<FakeMission>("FakeMission");
        CGame::gpuName.clear();
    }
    void TearDown() override {
        // The engine goes first, so the screens are gone before the control manager is cleared.
        h.engine().Reset();
        ControlManager::Reset();
    }
    // A play scene with the real layer templates, a screen with a back action and a controller.
    // The hangar the root opens is put away unless asked for, so the screen's back action is the only one.
    void Load(const std::string& scene = "Mission1", bool keepHangar = false) {
        // The scene name is pasted between two raw strings, so it must need no escaping in JSON.
        ASSERT_TRUE(h.LoadScene(R"({"name": ")" + scene + R"(", "objects": [
            {"name": "GameRoot", "components": [{"type": "CGame", "layerType": "Game",
               "p_PopupLayer": "Screens/PopupLayer", "p_MenuLayer": "Screens/MenuLayer"}]},
            {"name": "GameManager", "components": [{"type": "FakeMission"}]},
            {"name": "Screen", "components": [{"type": "CountingScreen"}]}]})", 3));
        h.Frames(1);
        if (auto* menu = dynamic_cast<MenuLayer*>(CGame::menuLayer.get()); menu && !keepHangar) menu->CloseStartGameGUI();
    }
    PopupLayer* popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
    CountingScreen* screen() { return h.engine().Find("/Screen")->GetComponent<CountingScreen>(); }
    // Puts a bare object in the slot instead of the real popup. That is enough for the back rule,
    // which depends on whether a slot is filled.
    Ref<GameObject> Fill(Ref<GameObject>& slot, const char* name) {
        slot = Ref<GameObject>(h.engine().CreateObject(name, &popups()->gameObject()));
        return slot;
    }
    // Raises the flag each time, since a test or the loading screen may have lowered it, then
    // sends the event straight to the listeners.
    void Press(B button = B::BACK) {
        ControlManager::ControlManagerUpdateInput = true;
        ControlManager::OnButtonPressed.Send(button);
    }

    test::Harness h;
    test::FreshProfile profile;
};

}  // namespace

TEST_F(ScreensTest, TheRootFindsBothLayersFromTheirTemplates) {
    Load("Mission1", true);
    ASSERT_NE(popups(), nullptr);
    EXPECT_EQ(CGame::PopupLayer(), static_cast<IPopupLayer*>(popups()));
    auto* menu = dynamic_cast<MenuLayer*>(CGame::menuLayer.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CGame::MenuLayer(), static_cast<IMenuLayer*>(menu));
    for (Component* layer : {static_cast<Component*>(popups()), static_cast<Component*>(menu)}) {
        EXPECT_EQ(layer->gameObject().parent(), h.engine().Find("/GameRoot"));
        EXPECT_FLOAT_EQ(layer->gameObject().localPosition().z, -1.0f);
    }
    // A mission scene opens the hangar, which makes itself known to the popup layer.
    ASSERT_TRUE(menu->startGameGUI);
    EXPECT_NE(menu->startGameGUI->GetComponent<StartGameGUI>(), nullptr);
    EXPECT_EQ(popups()->StartGameGUI.get(), menu->startGameGUI.get());
}

TEST_F(ScreensTest, BackRunsTheScreenActionOrClosesTheOnePopupOpen) {
    // d, f and n fill the dialog, fuel and notification slots; backs is how often the screen's
    // action ran, and the Left flags say which slots stay filled. With none filled the screen
    // acts, with one that popup closes, and with two or more the press does nothing: dialog and
    // fuel together both stay open and backs stays 0.
    struct Case { bool d, f, n; int backs; bool dLeft, fLeft, nLeft; };
    const Case cases[] = {
        {false, false, false, 1, false, false, false},
        {true, false, false, 0, false, false, false},
        {false, true, false, 0, false, false, false},
        {false, false, true, 0, false, false, false},
        {true, true, false, 0, true, true, false},
        {true, false, true, 0, true, false, true},
        {false, true, true, 0, false, true, true},
        {true, true, true, 0, true, true, true},
    };
    for (const Case& c : cases) {
        Load();
        PopupLayer* p = popups();
        if (c.d) Fill(p->dialogGUI, "Dialog");
        if (c.f) Fill(p->outOfFuelGUI, "OutOfFuel");
        if (c.n) Fill(p->NotificationGUI, "Notification");
        Press();
        const std::string where = std::to_string(c.d) + std::to_string(c.f) + std::to_string(c.n);
        EXPECT_EQ(screen()->backs, c.backs) << where;
        EXPECT_EQ(static_cast<bool>(p->dialogGUI), c.dLeft) << where;
        EXPECT_EQ(static_cast<bool>(p->outOfFuelGUI), c.fLeft) << where;
        EXPECT_EQ(static_cast<bool>(p->NotificationGUI), c.nLeft) << where;
    }
}

TEST_F(ScreensTest, BackTakesOnlyBackButtonsWhileTheInputScanRuns) {
    Load();
    for (B b : {B::OK, B::LEFT, B::FIRE1}) Press(b);
    EXPECT_EQ(screen()->backs, 0);
    ControlManager::ControlManagerUpdateInput = false;
    // Sent directly, because Press would raise the flag again.
    ControlManager::OnButtonPressed.Send(B::BACK);
    EXPECT_EQ(screen()->backs, 0);
    for (B b : {B::BACK, B::PAUSE, B::BACK2}) {
        Press(b);
        // Seven frames at 60 a second are about 0.117 seconds, just over the lock's 0.1.
        h.Frames(7);  // past the lock
    }
    EXPECT_EQ(screen()->backs, 3);
    screen()->gameObject().SetActive(false);
    // The lock has run out by now, so it is the inactive object that stops this press.
    Press();
    EXPECT_EQ(screen()->backs, 3);
}

TEST_F(ScreensTest, ASecondBackWithinATenthOfASecondIsIgnored) {
    Load();
    Press();
    // The second press comes at 0.06 seconds and is ignored. The third comes at 0.12, only 0.06
    // after the ignored one, and counts: an ignored press does not start the lock over.
    h.Frames(3, 0.02f);
    Press();
    EXPECT_EQ(screen()->backs, 1);
    h.Frames(3, 0.02f);
    Press();
    EXPECT_EQ(screen()->backs, 2);
}

TEST_F(ScreensTest, BackRestsInTheTutorialWhileTheHelicopterIsDestroyed) {
    // The scene name makes this the tutorial, as FakeMission itself answers no.
    Load("D2_Tutorial");
    h.engine().Find("/GameManager")->GetComponent<FakeMission>()->heliAlive = false;
    Press();
    EXPECT_EQ(screen()->backs, 0);
    h.engine().Find("/GameManager")->GetComponent<FakeMission>()->heliAlive = true;
    // No frame runs in between, so the refused press did not start the lock.
    Press();
    EXPECT_EQ(screen()->backs, 1);
}

TEST_F(ScreensTest, ADestroyedScreenStopsListening) {
    Load();
    screen()->InitOkButtons({});  // registering again keeps one listener and the back action
    Press();
    EXPECT_EQ(screen()->backs, 1);
    h.engine().Destroy(h.engine().Find("/Screen"));
    h.engine().Destroy(&popups()->gameObject());  // its pad navigator listens as well
    h.engine().Destroy(&CGame::menuLayer->gameObject());  // and so does the hidden hangar
    h.Frames(1);
    // Empty once the screen and both layers have unregistered, so a listener left behind by one of
    // them shows here.
    EXPECT_TRUE(ControlManager::OnButtonPressed.empty());
    Press();  // nothing left to call
}

TEST_F(ScreensTest, ClosingAnEmptySlotDoesNothing) {
    Load();
    PopupLayer* p = popups();
    const std::size_t kept = p->gameObject().children().size();  // the screens made once per mission
    p->CloseDialogGUI();
    p->CloseOutOfFuelGUI();
    p->CloseCheckpointGUI(true);
    p->CloseMissionCompletedGUI();
    p->CloseLoadingGUI();
    p->CloseTutorialGUI();
    h.Frames(1);
    EXPECT_EQ(p->gameObject().children().size(), kept);
}

TEST_F(ScreensTest, PopupsNotMadeYetLogAndLeaveTheirSlotEmpty) {
    Load();
    popups()->ShowOptionsGUI();
    EXPECT_FALSE(popups()->optionsGUI);
    EXPECT_TRUE(h.log().ContainsPart("ShowOptionsGUI is not built yet"));
}

TEST_F(ScreensTest, TheLoadingScreenIsTheLastChildAndStopsPadInput) {
    Load();
    PopupLayer* p = popups();
    const std::size_t kept = p->gameObject().children().size();
    Fill(p->dialogGUI, "Dialog");
    p->ShowLoadingGUI();
    ASSERT_TRUE(p->loadingGUI);
    EXPECT_EQ(p->gameObject().children().back(), p->loadingGUI.get());
    LoadingGUI* l = p->loadingGUI->GetComponent<LoadingGUI>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->lbl_text->text, Localization::Localize("loading"));
    // The comparison above would hold too if both sides were N/A, so that text is ruled out.
    EXPECT_NE(l->lbl_text->text, "N/A");
    EXPECT_FALSE(ControlManager::ControlManagerUpdateInput);
    EXPECT_TRUE(ControlManager::OnButtonPressed.empty());
    // Press raises the flag again, so what stops this one is the emptied listener list.
    Press();
    EXPECT_EQ(screen()->backs, 0);
    GameObject* first = p->loadingGUI.get();
    p->ShowLoadingGUI();  // a second one replaces the first
    h.Frames(1);
    EXPECT_NE(p->loadingGUI.get(), first);
    EXPECT_EQ(p->gameObject().children().size(), kept + 2);
}

TEST_F(ScreensTest, TheWaitIndicatorShowsItsPicturePerType) {
    Load();
    const std::size_t kept = popups()->gameObject().children().size();
    struct Case { const char* type; bool coin, cloud, load, save; };
    const Case cases[] = {
        {"coin", true, false, false, false},
        {"cloudsave", false, true, false, true},
        {"cloudload", false, true, true, false},
        {"other", true, false, true, true},  // the template's own state
    };
    for (const Case& c : cases) {
        // Opens a new indicator each time, so the last case sees the template's state and not what
        // cloudload left.
        popups()->ShowWaitGUI(c.type);
        ASSERT_TRUE(popups()->IsWaitGUIOpen()) << c.type;
        WaitGUI* w = popups()->waitGUI->GetComponent<WaitGUI>();
        EXPECT_EQ(w->coin->enabled(), c.coin) << c.type;
        EXPECT_EQ(w->cloud->activeSelf(), c.cloud) << c.type;
        EXPECT_EQ(w->load->enabled(), c.load) << c.type;
        EXPECT_EQ(w->save->enabled(), c.save) << c.type;
    }
    h.Frames(1);
    EXPECT_EQ(popups()->gameObject().children().size(), kept + 1);  // each one replaced the one before
}

TEST_F(ScreensTest, TheWaitIndicatorClosesOneSecondAfterTheLastRequest) {
    Load();
    PopupLayer* p = popups();
    // Closing is asked for at 0 and again at 0.5 seconds, so it is due at 1.5: still open at 1.4,
    // gone at 1.6.
    p->ShowWaitGUI("coin");
    p->CloseWaitGUI();
    h.RunSeconds(0.5f);
    p->waitGUI->GetComponent<WaitGUI>()->OnClose();  // starts the second over
    h.RunSeconds(0.9f);
    EXPECT_TRUE(p->IsWaitGUIOpen());
    h.RunSeconds(0.2f);
    EXPECT_FALSE(p->IsWaitGUIOpen());

    // A close still pending takes the indicator opened after it.
    p->CloseWaitGUI();
    // The close was asked for with no indicator open, so the wait is not tied to one: it ends at
    // 1.0 and takes the indicator opened at 0.5.
    h.RunSeconds(0.5f);
    p->ShowWaitGUI("coin");
    h.RunSeconds(0.6f);
    EXPECT_FALSE(p->IsWaitGUIOpen());
}

TEST_F(ScreensTest, MenuScreensHideAndShowWithTheMenuLayer) {
    Load();
    auto* menu = dynamic_cast<MenuLayer*>(CGame::menuLayer.get());
    popups()->HideMenuGUIs();
    EXPECT_FALSE(menu->gameObject().activeSelf());
    popups()->ShowMenuGUIs();
    EXPECT_TRUE(menu->gameObject().activeSelf());
}

TEST_F(ScreensTest, TheCongratulationClosesOnBackOrOkAndAsksForTheEndCredits) {
    for (bool viaBack : {true, false}) {
        Load();
        PopupLayer* p = popups();
        int oks = 0;
        p->ShowCongratPopupGUI([&oks] { ++oks; });
        ASSERT_TRUE(p->congratPopupGUI);
        auto* c = p->congratPopupGUI->GetComponent<CongratPopupGUI>();
        EXPECT_EQ(c->lbl_ok->text, Localization::Localize("OK"));
        if (viaBack) {
            // This popup does not hold the screen's own action back, unlike the three slots in the
            // back table.
            Press();
            EXPECT_EQ(screen()->backs, 1);  // every registered layer gets the press
        } else {
            c->btn_ok->OnPointerClick(PointerEvent{});
        }
        EXPECT_FALSE(p->congratPopupGUI) << viaBack;
        EXPECT_TRUE(h.log().ContainsPart("ShowCreditsGUI is not built yet"));
        EXPECT_EQ(oks, 1) << "with no credits to show, the kept way on is taken";
    }
}

namespace {

// The component finds its parts by path from the scene root, so renaming an object means changing
// its path. It sits on Hint, above Canvas, and so stays active when the canvas is switched off.
const char* kHintScene = R"({"name": "Menu", "objects": [
    {"name": "Hint", "components": [{"type": "CanvasGroup"}, {"type": "GamepadHint", "canvas": "Hint/Canvas",
        "panel": "Hint/Canvas/Panel", "dismiss": "Hint/Canvas/Dismiss", "back": "Hint/Canvas/Back"}],
     "children": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Dismiss", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

struct TelevisionTest : ScreensTest {
    void TearDown() override {
        ScreensTest::TearDown();
        // The platform type is static and would carry over into later tests.
        PlatformChecker::PlatformType.reset();
    }
    GamepadHint* hint() { return h.engine().Find("/Hint")->GetComponent<GamepadHint>(); }
};

}  // namespace

TEST_F(TelevisionTest, TheHintStaysOnlyOnATelevisionUntilDismissedOnce) {
    // An empty platform means none was set. The hint shows for Android TV with firstStartHint
    // still false; a television where it is true hides it.
    struct Case { std::optional<PlatformChecker::PlatformTypes> platform; bool dismissed, shown; };
    const Case cases[] = {
        {std::nullopt, false, false},
        {PlatformChecker::PlatformTypes::ANDROID, false, false},
        {PlatformChecker::PlatformTypes::ANDROID_TV, true, false},
        {PlatformChecker::PlatformTypes::ANDROID_TV, false, true},
    };
    for (const Case& c : cases) {
        PlatformChecker::PlatformType = c.platform;
        // Set before the load, because the hint decides as it starts.
        User::firstStartHint = c.dismissed;
        ASSERT_TRUE(h.LoadScene(kHintScene));
        h.Frames(1);
        EXPECT_EQ(h.engine().Find("/Hint")->activeSelf(), c.shown) << c.shown << c.dismissed;
    }
}

TEST_F(TelevisionTest, DismissingFadesTheHintOutOverASecond) {
    PlatformChecker::PlatformType = PlatformChecker::PlatformTypes::ANDROID_TV;
    User::firstStartHint = false;
    ASSERT_TRUE(h.LoadScene(kHintScene));
    h.Frames(1);
    hint()->Refresh();
    EXPECT_EQ(hint()->back->text, Localization::Localize("hint_back"));
    // With true as the second argument the panel is clear and the dismiss line off; the later call
    // with false brings both back.
    hint()->Visible(true, true);
    EXPECT_FLOAT_EQ(hint()->panel->color.a, 0.0f);
    EXPECT_FALSE(hint()->dismiss->gameObject().activeSelf());

    // Dismissing sets the flag at once, while the picture fades over the frames that follow.
    hint()->Visible(false, false);
    EXPECT_TRUE(User::firstStartHint);
    EXPECT_FLOAT_EQ(hint()->panel->color.a, 0.75f);
    EXPECT_TRUE(hint()->dismiss->gameObject().activeSelf());
    // Half a second in, the hint must be clearly fading, yet the canvas goes off only at the end,
    // which 0.5 plus 0.6 seconds passes.
    h.RunSeconds(0.5f);
    EXPECT_LT(hint()->group->alpha, 0.6f);
    EXPECT_TRUE(hint()->canvas->activeSelf());
    h.RunSeconds(0.6f);
    EXPECT_FALSE(hint()->canvas->activeSelf());
    EXPECT_FLOAT_EQ(hint()->group->alpha, 1.0f);  // ready for the next time it is shown

    // Off a television, asking to show the hint leaves it hidden.
    PlatformChecker::PlatformType = PlatformChecker::PlatformTypes::ANDROID;
    hint()->Visible(true, false);
    EXPECT_FALSE(hint()->dismiss->gameObject().activeSelf());
    EXPECT_FALSE(hint()->canvas->activeSelf());
}

TEST_F(ScreensTest, ClosingTheBriefingReopensTheMainMenuUntilTheTutorialWasPlayed) {
    // A template with just a name will do, since the test checks that it opens and where it hangs.
    // An empty message means it was defined.
    ASSERT_EQ(h.engine().templates().Define("TestMainMenu", nlohmann::json::parse(R"({"name": "MainMenu"})")).message(), "");
    // Just 1 keeps the main menu closed; 0 and 2 both reopen it.
    for (int played : {0, 1, 2}) {
        Load();
        profile.store()->SetInt("TUTORIAL_PLAYED", played);
        auto* menu = dynamic_cast<MenuLayer*>(CGame::menuLayer.get());
        // Set after each load, as the menu layer is new then.
        menu->p_MainMenuGUI = TemplateRef{"TestMainMenu"};
        Fill(popups()->mssionDetailsGUI, "Details");
        // Hidden first, so that being active below is the doing of the close.
        popups()->HideMenuGUIs();
        popups()->CloseMissionDetailsGUI();
        EXPECT_FALSE(popups()->mssionDetailsGUI);
        EXPECT_TRUE(menu->gameObject().activeSelf());
        ASSERT_EQ(static_cast<bool>(menu->mainMenuGUI), played != 1) << played;
        if (played != 1) {
            EXPECT_EQ(menu->mainMenuGUI->parent(), &menu->gameObject());
            EXPECT_FLOAT_EQ(menu->mainMenuGUI->localPosition().z, 0.0f);
        }
    }
}

TEST_F(ScreensTest, TheHangarIsHiddenNotDestroyedWhenClosed) {
    ASSERT_EQ(h.engine().templates().Define("TestHangar", nlohmann::json::parse(R"({"name": "Hangar"})")).message(), "");
    Load();
    auto* menu = dynamic_cast<MenuLayer*>(CGame::menuLayer.get());
    menu->p_StartGameGUI = TemplateRef{"TestHangar"};
    menu->ShowStartGameGUI();
    GameObject* hangar = menu->StartGameGUI();
    ASSERT_NE(hangar, nullptr);
    menu->CloseStartGameGUI();
    h.Frames(1);
    // The getter gives null for a hidden hangar, though the object lives on below.
    EXPECT_EQ(menu->StartGameGUI(), nullptr);
    const auto& children = menu->gameObject().children();
    // Checked before hangar is used again: the pointer must still be a child, and once only.
    ASSERT_EQ(std::count(children.begin(), children.end(), hangar), 1);
    EXPECT_FALSE(hangar->activeSelf());
}

/*
 * Tests the yes/no dialog and the notification question on the popup layer, then how pads and keys
 * move the focus and confirm. The fixture loads a small menu scene with the real layer templates
 * over a screen that counts its back actions, and a scripted bridge records the advertisement
 * calls. Dialogs are opened through PopupLayer and answered by direct clicks or by simulated
 * input, which Step carries through a frame and a control scan. Platform, bridge and navigator
 * events are static state, so SetUp sets them before the scene loads and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FreshProfile.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/TypeRegistry.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/IControlProfile.h"
#include "input/Input.h"
#include "input/KeyCode.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/platform/PlatformTypes.h"
#include "game/platform/ScriptedJavaBridge.h"
#include "game/profile/NotificationKeeper.h"
#include "game/root/CGame.h"
#include "game/root/RootTypes.h"
#include "game/screens/Buttonfixer.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/GUIMenu.h"
#include "game/screens/PadNavigator.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ScreensTypes.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/Navigation.h"
#include "ui/PointerEvent.h"
#include "ui/RegisterUiTypes.h"
#include "ui/UiSystem.h"

using namespace sky;
using T = DialogGUI::eDialogType;

namespace {

// A full screen under the dialog whose back action counts.
struct ScreenBeneath : GUIMenu {
    int backs = 0;
    // The first action is left empty; only the second, back, is counted, so backs tells whether a
    // press got past the dialog.
    void OnStart() override { InitOkButtons({}, [this] { ++backs; }); }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        // Has to come before the scene loads, because setting the platform drops the listeners
        // that the scene's objects have registered.
        ControlManager::SetPlatform(false);
        auto& types = h.engine().types();
        RegisterRootTypes(types);
        RegisterPlatformTypes(types);
        RegisterUiTypes(types);
        RegisterScreensTypes(types);
        types.Add<ScreenBeneath>("ScreenBeneath");
        auto scripted = std::make_unique<ScriptedJavaBridge>("AdAndroidMessage");
        // Ownership moves to AdvertisingSystem, so the raw pointer is taken first; it is only for
        // reading calls while this bridge is installed.
        bridge = scripted.get();
        AdvertisingSystem::SetBridge(std::move(scripted));
        h.engine().AddSystem(&ui);
        // A static pointer into this fixture's ui, which is why TearDown clears it before ui is
        // destroyed.
        PadNavigator::events = &ui.events();
        LoadMenu();
    }
    // The real layer templates and a screen with a back action.
    void LoadMenu() {
        ASSERT_TRUE(h.LoadScene(R"({"name": "Menu", "objects": [
            {"name": "GameRoot", "components": [{"type": "CGame", "layerType": "Menu",
               "p_PopupLayer": "Screens/PopupLayer", "p_MenuLayer": "Screens/MenuLayer"}]},
            {"name": "Screen", "components": [{"type": "ScreenBeneath"}]}]})", 1));
        h.Frames(1);
    }
    void TearDown() override {
        // The scene goes first, while the UI system and the navigator's events pointer are still
        // in place for anything that uses them on the way out.
        h.engine().Reset();
        PadNavigator::events = nullptr;
        h.engine().RemoveSystem(&ui);
        AdvertisingSystem::SetBridge(nullptr);
        ControlManager::SetPlatform(false);
    }

    PopupLayer* popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
    DialogGUI* dialog() { return popups()->dialogGUI ? popups()->dialogGUI->GetComponent<DialogGUI>() : nullptr; }
    DialogGUI* notification() {
        return popups()->NotificationGUI ? popups()->NotificationGUI->GetComponent<DialogGUI>() : nullptr;
    }
    int advertisements() const {
        int n = 0;
        // Adds the result of a comparison, 1 or 0, so only calls equal in both parts count: three
        // calls with one match give 1.
        for (const auto& c : bridge->calls()) n += c == ScriptedJavaBridge::Call{"ADShowNative", "101"};
        return n;
    }
    static bool Shown(const Ref<Button>& b) { return b->gameObject().activeSelf(); }
    // Calls the handler directly, so neither the pointer's position nor what lies over the button
    // matters.
    static void Click(const Ref<Button>& b) { b->OnPointerClick(PointerEvent{}); }
    // Frames as the runner makes them: the frame's input, the pads' scan, the frame.
    void Step(int frames = 1) {
        // Each turn pairs one frame with one scan, so Step(2) gives two of both.
        for (int i = 0; i < frames; ++i) {
            h.Frames(1);
            ControlManager::Update();
        }
    }

    test::Harness h;
    test::FreshProfile profile;
    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    UiSystem ui{fonts};
    ScriptedJavaBridge* bridge = nullptr;
};

}  // namespace

// The presence of a callback decides whether its button shows, and the string decides only the
// label. In the "yes only" case the hidden no button still reads "No", because its empty string
// leaves the template's text alone.
TEST_F(DialogTest, AnswersShowForTheCallbacksGivenAndEmptyStringsKeepTheTemplateLabels) {
    struct Case {
        const char* what;
        bool yes, no;
        const char* yesString;
        const char* noString;
        const char* yesLabel;
        const char* noLabel;
    };
    const Case cases[] = {
        {"both", true, true, "watch", "back", "watch", "back"},
        {"yes only", true, false, "OK", "", "OK", "No"},
        {"neither", false, false, "", "", "Yes", "No"},
        {"no only, no strings", false, true, "", "", "Yes", "No"},
    };
    for (const Case& c : cases) {
        // An open dialog makes the layer ignore a new one, so the previous case's dialog has to go
        // before the next is shown.
        popups()->CloseDialogGUI();
        h.Frames(1);
        // The callbacks do nothing: only whether one was given matters here.
        popups()->ShowDialogGUI("Title", "Text", c.yes ? GUILayer::dClick([] {}) : nullptr,
                                c.no ? GUILayer::dClick([] {}) : nullptr, c.yesString, c.noString, 0);
        ASSERT_NE(dialog(), nullptr) << c.what;
        DialogGUI* d = dialog();
        EXPECT_EQ(Shown(d->yesButton), c.yes) << c.what;
        EXPECT_EQ(Shown(d->noButton), c.no) << c.what;
        EXPECT_FALSE(Shown(d->laterButton)) << c.what;
        EXPECT_EQ(d->yesLabel->text, c.yesLabel) << c.what;
        EXPECT_EQ(d->noLabel->text, c.noLabel) << c.what;
        EXPECT_EQ(d->titleLabel->text, "Title");
        EXPECT_EQ(d->descriptionLabel->text, "Text");
    }
}

// Opens the dialog once for each type from 0 to 6 and then looks at all seven pictures, so a
// picture left on by mistake fails as surely as a missing one. For type 2, only picture 2 may be
// active.
TEST_F(DialogTest, EachTypeShowsItsOwnPictureAlone) {
    for (int type = 0; type <= 6; ++type) {
        popups()->CloseDialogGUI();
        h.Frames(1);
        popups()->ShowDialogGUI("t", "d", [] {}, nullptr, "", "", type);
        DialogGUI* d = dialog();
        ASSERT_NE(d, nullptr);
        GameObject* picture = d->PictureOf(static_cast<T>(type));
        ASSERT_NE(picture, nullptr) << "type " << type << " has no picture in the template";
        for (int other = 0; other <= 6; ++other)
            EXPECT_EQ(d->PictureOf(static_cast<T>(other))->activeSelf(), other == type) << type << " / " << other;
        EXPECT_FALSE(d->notificationImage->activeSelf()) << type;
    }
    // A value the game never passes is named in the log and shows no picture.
    popups()->CloseDialogGUI();
    h.Frames(1);
    // 9 lies outside the 0 to 6 tried above; the dialog still opens, so its pictures can be
    // checked.
    popups()->ShowDialogGUI("Odd", "d", [] {}, nullptr, "", "", 9);
    EXPECT_TRUE(h.log().ContainsPart("dialog type 9 has no picture"));
    for (int other = 0; other <= 6; ++other) EXPECT_FALSE(dialog()->PictureOf(static_cast<T>(other))->activeSelf());
}

// A second request while a dialog is open is dropped whole: its title, its callback and its
// advertisement call all fail to appear.
TEST_F(DialogTest, TheFirstDialogWinsAndAsksForOneAdvertisement) {
    std::vector<std::string> heard;
    popups()->ShowDialogGUI("First", "d", [&] { heard.push_back("first"); }, nullptr, "", "", 0);
    popups()->ShowDialogGUI("Second", "d", [&] { heard.push_back("second"); }, nullptr, "", "", 1);
    EXPECT_EQ(advertisements(), 1);
    EXPECT_EQ(dialog()->titleLabel->text, "First");
    Click(dialog()->yesButton);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    // The slot is empty as soon as the click returns, while the layer's children are counted a
    // frame later, which leaves time for a deferred removal.
    EXPECT_FALSE(popups()->dialogGUI);
    h.Frames(1);
    EXPECT_EQ(popups()->gameObject().children().size(), 0u);
}

// Both answers empty the dialog slot before the callback runs, so a callback finds the layer free
// for another dialog. They differ in the refuel screen: yes takes it away and no leaves it open.
TEST_F(DialogTest, AnswersCloseTheDialogThenCallBackAndYesAlsoClosesTheRefuelScreen) {
    struct Case {
        const char* answer;
        bool fuelLeft;
    };
    for (const Case& c : {Case{"yes", false}, Case{"no", true}}) {
        // A bare object is enough, since the test looks only at whether the refuel slot is still
        // filled.
        popups()->outOfFuelGUI = Ref<GameObject>(h.engine().CreateObject("OutOfFuel", &popups()->gameObject()));
        std::vector<std::string> heard;
        // Starts as true so that a callback that never ran would fail the check below.
        bool openDuringCallback = true;
        auto answer = [&](const char* what) {
            // The name is captured by value because the parameter is gone by the time the button
            // is clicked; the list and the flag are reached by reference.
            return [&, what] {
                heard.push_back(what);
                openDuringCallback = static_cast<bool>(popups()->dialogGUI);
            };
        };
        popups()->ShowDialogGUI("t", "d", answer("yes"), answer("no"), "", "", 6);
        Click(std::string(c.answer) == "yes" ? dialog()->yesButton : dialog()->noButton);
        EXPECT_EQ(heard, std::vector<std::string>{c.answer});
        EXPECT_FALSE(openDuringCallback) << c.answer;
        EXPECT_FALSE(popups()->dialogGUI) << c.answer;
        EXPECT_EQ(static_cast<bool>(popups()->outOfFuelGUI), c.fuelLeft) << c.answer;
        // After "no" the refuel slot is still filled, so it is emptied here to leave the layer as
        // it was.
        popups()->CloseOutOfFuelGUI();
        h.Frames(1);
    }
}

TEST_F(DialogTest, TheNotificationQuestionRecordsTheAnswer) {
    User::started = true;
    for (bool yes : {true, false}) {
        // Each value starts as the opposite of what the answer must leave: asked is true and must
        // turn false, and the wish starts as !yes and must become yes. An answer that changed
        // nothing would fail.
        User::askedForNotification = true;
        NotificationKeeper::SetUserWantsNotif(!yes);
        // With the entry deleted, finding it after the click proves that this answer wrote it.
        profile.store()->Delete("saveData");
        popups()->ShowNotificationGUI();
        ASSERT_NE(notification(), nullptr);
        GameObject* first = popups()->NotificationGUI.get();
        popups()->ShowNotificationGUI();  // ignored while open
        EXPECT_EQ(popups()->NotificationGUI.get(), first);
        DialogGUI* n = notification();
        EXPECT_TRUE(Shown(n->yesButton) && Shown(n->noButton));
        EXPECT_FALSE(Shown(n->laterButton));
        EXPECT_EQ(n->titleLabel->text, "Notifications");
        EXPECT_EQ(n->yesLabel->text, "Yes");
        EXPECT_TRUE(n->notificationImage->activeSelf());
        // The notification has its own image, so none of the seven typed pictures may be active
        // beside it.
        for (int type = 0; type <= 6; ++type) EXPECT_FALSE(n->PictureOf(static_cast<T>(type))->activeSelf());
        EXPECT_FALSE(popups()->dialogGUI) << "the notification keeps its own slot";

        Click(yes ? n->yesButton : n->noButton);
        EXPECT_FALSE(popups()->NotificationGUI) << yes;
        EXPECT_FALSE(User::askedForNotification) << yes;
        EXPECT_EQ(NotificationKeeper::userwantsnotif(), yes);
        EXPECT_EQ(profile.store()->Has("saveData"), !yes) << "only no saves the profile";
        h.Frames(1);
    }
    // Unlike ShowDialogGUI, opening the notification twice over asks for no advertisement.
    EXPECT_EQ(advertisements(), 0);
}

TEST_F(DialogTest, EscapeOnADialogClosesItAndLeavesTheScreenBeneath) {
    popups()->ShowDialogGUI("t", "d", nullptr, nullptr, "", "", 0);  // no answers: only back closes it
    h.Frames(1);
    h.KeyDown("Escape");
    Step();
    h.KeyUp("Escape");
    Step();
    EXPECT_FALSE(popups()->dialogGUI);
    // Zero shows that the press which closed the dialog did not go on to the screen below as well.
    EXPECT_EQ(h.engine().Find("/Screen")->GetComponent<ScreenBeneath>()->backs, 0);
    h.Frames(10);
    h.KeyDown("Escape");
    Step();
    EXPECT_EQ(h.engine().Find("/Screen")->GetComponent<ScreenBeneath>()->backs, 1) << "with the dialog gone, back is the screen's";
}

// Plays a whole answer with a pad: the dialog takes the focus from the screen, the stick moves it
// between No and Yes, the confirm button runs the focused answer, and the focus then returns to
// where it was.
TEST_F(DialogTest, APadMovesTheFocusBetweenTheAnswersAndSubmits) {
    ControlManager::SetPlatform(true);  // drops every listener: the scene starts again on it
    const int pad = Input::ConnectController("Microsoft X-Box 360 pad");
    // Loaded a second time so that the scene's objects register their listeners again, now on the
    // new platform and with the pad connected.
    LoadMenu();
    Step();
    ASSERT_TRUE(ControlManager::IsControllerConnected());
    auto focused = [&] { return ui.events().selected() ? ui.events().selected()->name() : std::string(); };
    GameObject* beneath = h.engine().Find("/Screen");
    // Gives the focus a known place beneath the dialog, so that its return can be checked at the
    // end.
    ui.events().Select(beneath);
    int yes = 0, no = 0;
    popups()->ShowDialogGUI("t", "d", [&] { ++yes; }, [&] { ++no; }, "", "", 0);
    Step();
    // Holds the stick for one step and centres it for the next, so each call is one separate push
    // and not a held direction.
    auto stick = [&](float h1) {
        Input::SetControllerAxis(pad, "H1", h1);
        Step();
        Input::SetControllerAxis(pad, "H1", 0.0f);
        Step();
    };
    EXPECT_EQ(focused(), "No") << "the dialog takes the focus on its first answer as it opens";
    stick(1.0f);
    EXPECT_EQ(focused(), "Yes");
    stick(-1.0f);
    EXPECT_EQ(focused(), "No");
    // Ends on Yes again, so the confirm below must raise yes to 1 and leave no at 0.
    stick(1.0f);
    Input::SetControllerButton(pad, 2, true);  // A
    Step();
    Input::SetControllerButton(pad, 2, false);
    Step();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(popups()->dialogGUI);
    Step();
    EXPECT_EQ(ui.events().selected(), beneath) << "the focus goes back where it was";
}

// Three buttons in a row and a navigator, without the layers.
constexpr const char* kRow = R"({"name": "T", "objects": [
    {"name": "Pad", "components": [{"type": "PadNavigator"}]},
    {"name": "C", "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
      {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "D", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0]}, {"type": "Image"}, {"type": "Button"}]}]}]})";

// Every profile's own right and confirm keys, arrow keys and Return among them (which the event
// system reads as well): one step right, one click.
TEST_F(DialogTest, EveryProfilesRightAndConfirmMoveTheFocusOnceAndSubmitOnce) {
    using B = ControlManager::eControlButton;
    // Goes through the profiles of both platforms and skips those without a controller name or
    // without a valid key for right or confirm, and the keyboard profile on Android.
    for (bool android : {false, true}) {
        ControlManager::SetPlatform(android);
        const std::size_t count = ControlManager::profiles().size();
        for (std::size_t i = 0; i < count; ++i) {
            // Hides the fixture's member of the same name; inside this loop, profile means the
            // control profile.
            const IControlProfile& profile = *ControlManager::profiles()[i];
            if (profile.controllerNames.empty() || (android && profile.typeName() == "PKeyboard")) continue;
            const std::string name(profile.typeName());
            const KeyCode right = profile.Key(static_cast<int>(B::RIGHT)), ok = profile.Key(static_cast<int>(B::OK));
            if (!right.valid() || !ok.valid()) continue;
            // -1 marks the keyboard profile, which needs no controller, and the checks for pad >=
            // 0 below leave it alone.
            const int pad = profile.typeName() == "PKeyboard" ? -1 : Input::ConnectController(profile.controllerNames.front());
            ASSERT_TRUE(h.LoadScene(kRow));
            Step(2);
            if (ControlManager::currentProfile().typeName() != profile.typeName()) {
                if (pad >= 0) Input::DisconnectController(pad);
                continue;  // a profile before it claims the same controller name
            }
            // Starting at A leaves room to notice a double move: one step right ends on B, but if
            // the control scan and the event system both acted on the key, the focus would run on
            // to D.
            ui.events().Select(h.engine().Find("/C/A"));
            int clicks = 0;
            // Listens on B alone, so the count is 1 only if the focus was there and the confirm
            // key acted a single time.
            h.engine().Find("/C/B")->GetComponent<Button>()->AddClickListener([&] { ++clicks; });
            auto press = [&](KeyCode k) {
                // The key itself decides the route, a joystick button through the pad and another
                // key by its name; release takes the same branch so nothing stays held for the
                // next profile.
                if (k.isJoystickButton()) Input::SetControllerButton(pad, k.joystickButton(), true);
                else h.KeyDown(k.name());
                Step();
                if (k.isJoystickButton()) Input::SetControllerButton(pad, k.joystickButton(), false);
                else h.KeyUp(k.name());
                Step();
            };
            press(right);
            EXPECT_EQ(ui.events().selected()->name(), "B") << name << " right is " << right.name();
            press(ok);
            EXPECT_EQ(clicks, 1) << name << " confirm is " << ok.name();
            // Unplugged before the next profile connects its own controller, so that only one is
            // present while the current profile is chosen.
            if (pad >= 0) Input::DisconnectController(pad);
            Step();
        }
    }
}

// Covers a control without a Navigation, one whose Explicit mode must be replaced, and a toggle
// under an inactive parent. All three must end with mode None, while the label, which has no
// control, gets no Navigation.
TEST_F(DialogTest, ButtonfixerStopsEveryControlBeneathFromMovingTheFocusAndLeaves) {
    ASSERT_TRUE(h.LoadScene(R"({"name": "T", "objects": [
        {"name": "Root", "components": [{"type": "Buttonfixer"}], "children": [
          {"name": "Plain", "components": [{"type": "Button"}]},
          {"name": "Named", "components": [{"type": "Button"}, {"type": "Navigation", "mode": "Explicit"}]},
          {"name": "Hidden", "active": false, "children": [{"name": "Switch", "components": [{"type": "Toggle"}]}]},
          {"name": "Label"}]}]})"));
    // The component does its work within this frame, so the tree is inspected only afterwards.
    h.Frames(1);
    for (const char* path : {"/Root/Plain", "/Root/Named", "/Root/Hidden/Switch"}) {
        Navigation* nav = h.engine().Find(path)->GetComponent<Navigation>();
        ASSERT_NE(nav, nullptr) << path;
        EXPECT_EQ(nav->mode, NavigationMode::None) << path;
    }
    EXPECT_EQ(h.engine().Find("/Root/Label")->GetComponent<Navigation>(), nullptr);
    // The fixer takes itself off its object once it is done, while the Navigation components it
    // set stay.
    EXPECT_EQ(h.engine().Find("/Root")->GetComponent<Buttonfixer>(), nullptr);
}

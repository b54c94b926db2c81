/*
 * Puts small made-up screens before a ScreenPilot and records which button it presses on each.
 * PressOn turns a Screen into scene JSON, loads it, hooks a listener to each button and runs
 * frames until one is clicked, so a press has to travel through the input and the UI system as a
 * player's would. One pilot sees the screens of a case in order, so what it remembers from earlier
 * screens is tested too. Each case runs once with mouse and once with touch.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Harness.h"
#include "ScreenPilot.h"
#include "core/GameObject.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/Button.h"
#include "ui/RegisterUiTypes.h"
#include "ui/UiSystem.h"

namespace {

// Screens made of plain boxes, named as the game names its screens and controls, so the test
// sees which control the pilot presses on each.
class ScreenPilotTest : public ::testing::Test {
protected:
    // The UI types must be known before PressOn loads a scene that names them.
    void SetUp() override {
        sky::RegisterUiTypes(h.engine().types());
        h.engine().AddSystem(&ui);
    }
    // ui is declared after h and so destroyed before it; it is taken out here so that the engine
    // does not outlive a system it still refers to.
    void TearDown() override { h.engine().RemoveSystem(&ui); }

    struct Control {
        std::string name, label;
        std::string parts = "";  // extra children, as JSON
    };
    struct Screen {
        std::string name;
        std::vector<Control> controls;
    };

    // The anchors and pivot are all 0, so x and y are the distance between the box's corner and
    // the same corner of its parent. The components text follows the RectTransform in the same
    // list and must start with a comma when not empty; children is a comma-separated list without
    // a leading one.
    static std::string Box(const std::string& name, int x, int y, int w, int hgt, const std::string& components,
                           const std::string& children = "") {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "pivot": [0, 0], "anchoredPosition": [)" + std::to_string(x) + "," + std::to_string(y) + R"(], "sizeDelta": [)" +
               std::to_string(w) + "," + std::to_string(hgt) + "]}" + components + R"(], "children": [)" + children + "]}";
    }
    // Shows the screen and lets the pilot at it until it presses something: what it pressed.
    std::string PressOn(ScreenPilot& pilot, const Screen& screen, bool helicopter) {
        // Controls stand in a row at x = 40, 180, 320 and so on. They are 100 wide and 140 apart,
        // so they never overlap and a press can hit only one of them.
        std::string controls;
        for (size_t i = 0; i < screen.controls.size(); ++i) {
            const Control& c = screen.controls[i];
            // The label covers the whole button, so it is no raycast target and leaves the press
            // to the button beneath.
            std::string children = Box("Label", 0, 0, 100, 100, R"(, {"type": "Text", "text": ")" + c.label + R"(", "raycastTarget": false})");
            if (!c.parts.empty()) children += "," + c.parts;
            controls += (i ? "," : "") + Box(c.name, 40 + 140 * static_cast<int>(i), 300, 100, 100,
                                              R"(, {"type": "Image"}, {"type": "Button"})", children);
        }
        EXPECT_TRUE(h.LoadScene(R"({"name": "T", "objects": [{"name": "Popups", "components": [{"type": "Canvas"}], "children": [)" +
                                Box(screen.name, 0, 0, 1280, 720, "", controls) + "]}]}"));
        std::string pressed;
        // The name is copied into each listener, while pressed is shared by reference, so the loop
        // below sees the click as soon as it happens.
        for (const Control& c : screen.controls)
            h.engine().Find("/Popups/" + screen.name + "/" + c.name)->GetComponent<sky::Button>()->AddClickListener(
                [&pressed, name = c.name] { pressed = name; });
        // Allows 120 frames of 1/60 s, two seconds of game time. An empty result means that the
        // pilot pressed nothing in that time.
        for (int frame = 0; frame < 120 && pressed.empty(); ++frame) {
            // The order matters: the input of the last frame is closed first, then the pilot adds
            // its own, and the engine's frame acts on it.
            sky::Input::BeginFrame();
            pilot.Drive(helicopter);
            h.engine().Frame(1.0f / 60.0f);
        }
        return pressed;
    }

    sky::test::Harness h;
    sky::FontLibrary fonts{sky::FontLibrary::DefaultDirectory()};
    sky::UiSystem ui{fonts};
};

// Child that marks a map item as not open yet. Item2 carries this one and Item3 the next, and the
// pilot must pass over both.
const std::string kSoon = R"({"name": "soon", "components": [{"type": "RectTransform"}, {"type": "Image"}]})";
// The box itself is fully transparent, alpha 00, and only its Padlock child can be seen.
const std::string kLocked = R"({"name": "locked", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#00000000"}],
    "children": [{"name": "Padlock", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"}]}]})";

// On the Door control this marks a mount with no gun; without it the pilot takes the mount as
// fitted and goes straight on.
const std::string kEmptyMount = R"({"name": "Preview", "components": [{"type": "RectTransform"}, {"type": "Image"}],
    "children": [{"name": "weapon_taptoselect", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"}]}]})";
// Tells the ammunition button from the one that takes a free helicopter, as both controls are
// named Button.
const std::string kExtraAmmo = R"({"name": "Multiplier", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"}]})";

TEST_F(ScreenPilotTest, PressesWhatItsPlanSaysOnEachScreen) {
    const Screen failed{"MissionFailedGUI", {{"Checkpoint", "Checkpoint"}, {"Restart", "Restart"}, {"Menu", "Menu"}}};
    const Screen map{"SelectMissionGUI", {{"Back", ""}, {"Item1", "1"}, {"Item2", "2", kSoon}, {"Item3", "3", kLocked}}};
    // The right answer depends on what the pilot pressed before: No after btn_start, Yes after
    // Quit, and No when it asked for nothing.
    const Screen question{"DialogGUI", {{"No", "No"}, {"Yes", "Yes"}}};
    // screens and pressed pair up by position, and an empty string in pressed means that the
    // screen must be left alone.
    struct Case {
        const char* what;
        std::vector<Screen> screens;
        std::vector<std::string> pressed;
        bool helicopter = true;  // one stands on the pad
        const char* mode = "Soldier";
    };
    const Screen emptyHangar{"StartGameGUI", {{"Door", "Door", kEmptyMount}, {"Button", "Extra ammo", kExtraAmmo}, {"Start", "Start"}}};
    const Screen fittedHangar{"StartGameGUI", {{"Door", "Door"}, {"Button", "Extra ammo", kExtraAmmo}, {"Start", "Start"}}};
    const std::vector<Case> cases = {
        {"a failed mission is restarted once, then left", {failed, failed}, {"Restart", "Menu"}},
        {"the start scene's hangar, with nothing on the pad, is left alone", {{"StartGameGUI", {{"Start", "Start"}}}}, {""}, false},
        {"a helicopter for nothing is taken, then flown",
         {{"StartGameGUI", {{"Next", ""}, {"Button", "0"}}}, {"StartGameGUI", {{"Next", ""}, {"Start", "Start"}}}}, {"Button", "Start"}},
        {"the carousel is turned to a helicopter that can fly", {{"StartGameGUI", {{"Back", ""}, {"Next", ""}}}}, {"Next"}},
        {"a start warning is answered with the start",
         {{"StartGameGUI", {{"Back", "Back"}, {"btn_start", "Play"}}}, question}, {"btn_start", "No"}},
        {"an empty mount gets a gun owned before one to buy, then a fight gets its extra ammunition",
         {emptyHangar, {"StartGameGUI", {{"InstantUnlockButton", "Buy"}, {"FreeEquipButton", "Equip"}, {"Close", ""}}}, fittedHangar,
          fittedHangar},
         {"Door", "FreeEquipButton", "Button", "Start"}, true, "SearchAndDestroy"},
        {"a mount found fitted is left so, and a rescue buys no ammunition",
         {emptyHangar, {"StartGameGUI", {{"UnEquipButton", "Unequip"}, {"InstantUnlockButton", "Buy"}, {"Close", ""}}}, emptyHangar},
         {"Door", "Close", "Start"}},
        {"a question it did not ask is answered with the way back", {question}, {"No"}},
        {"a note with one answer gets that answer", {{"DialogGUI", {{"Yes", "OK"}}}}, {"Yes"}},
        {"pause is resumed", {{"PauseGUI", {{"Menu", "Menu"}, {"Resume", "Resume"}}}}, {"Resume"}},
        {"a won mission whose next is unknown goes to the menu",
         {{"MissionCompletedGUI", {{"Menu", "Menu"}, {"Restart", "Restart"}, {"Next", "Next"}}}}, {"Menu"}},
        // The open mission only; when the map comes back without a briefing, it is done.
        {"the map's open mission, then the main menu's quit and its question's yes",
         {map, map, {"MainMenuGUI", {{"Start", "Start"}, {"Quit", "Quit"}}}, question}, {"Item1", "Back", "Quit", "Yes"}},
    };
    for (bool touch : {false, true})
        for (const Case& c : cases) {
            // A new pilot for each case, so no restart count or visited mount carries over from
            // the case before.
            ScreenPilot pilot(touch);
            pilot.SetMode(c.mode);
            std::vector<std::string> pressed;
            for (const Screen& s : c.screens) pressed.push_back(PressOn(pilot, s, c.helicopter));
            EXPECT_EQ(pressed, c.pressed) << c.what << (touch ? " (touch)" : " (mouse)");
        }
}

}  // namespace

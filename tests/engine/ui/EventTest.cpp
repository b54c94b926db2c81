/*
 * Drives the UI event system from simulated touches, mouse and keys through a real engine, and
 * checks which object gets hit, what handlers hear and where controls end up. Tests build a scene
 * as JSON text with Box and Canvas, load it with Show, then queue input on the harness and run
 * frames, because input takes effect when a frame runs. Boxes are placed from the lower-left
 * corner of their parent, so a child's screen position is the sum of the offsets above it. Time
 * scale is global state, which the fixture restores after each test.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/PointerEvent.h"
#include "ui/PointerHandler.h"
#include "ui/RegisterUiTypes.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Toggle.h"
#include "ui/UiSystem.h"

namespace sky {
namespace {

// Writes down what it hears; drags only when asked to.
struct PointerProbe : Component, PointerHandler {
    std::vector<std::string> heard;
    bool drags = false;
    // Read when a stroke might become a drag, so one probe type can play both a plain target and a
    // draggable list.
    bool WantsDrag() const override { return drags; }
    void OnPointerDown(const PointerEvent&) override { heard.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { heard.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { heard.push_back("click"); }
    void OnBeginDrag(const PointerEvent&) override { heard.push_back("begin"); }
    void OnDrag(const PointerEvent&) override { heard.push_back("drag"); }
    void OnEndDrag(const PointerEvent&) override { heard.push_back("end"); }
};

class EventTest : public ::testing::Test {
protected:
    // The types must be registered before Show, since the scene text names its components by these
    // strings, including the test's own PointerProbe.
    void SetUp() override {
        RegisterUiTypes(h.engine().types());
        h.engine().types().Add<PointerProbe>("PointerProbe");
        h.engine().AddSystem(&ui);
    }
    // The members are destroyed in reverse order, so ui dies before the harness; taking it out
    // here keeps the engine from holding a pointer to a dead system. Tests that pause set the
    // global time scale to 0, which would otherwise carry over into the next test.
    void TearDown() override {
        h.engine().RemoveSystem(&ui);
        Time::SetTimeScale(1.0f);
    }
    // Takes a comma-separated list of objects without the surrounding brackets. The ASSERT returns
    // from this helper alone, so the calling test runs on after a failed load.
    void Show(const std::string& objects) { ASSERT_TRUE(h.LoadScene(R"({"name": "T", "objects": [)" + objects + "]}")); }
    // Returns the name of the frontmost object that takes the pointer at a screen point, or an
    // empty string when there is none. It runs a frame before asking.
    std::string HitAt(float x, float y) {
        h.Frames(1);
        GameObject* o = EventSystem::Hit(Canvas::Sorted(), {x, y});
        return o ? o->name() : "";
    }
    // The path must exist, because the result of Find is used without a check. A missing component
    // is left for the caller to notice.
    template <class T> T* Get(const char* path) { return h.engine().Find(path)->GetComponent<T>(); }
    // Press at a point, move through the others, release at the last: one frame each.
    void Stroke(std::vector<glm::vec2> points) {
        // The list must not be empty. A single point makes a tap: press, one frame, release, one
        // more frame.
        h.TouchDown(0, points.front().x, points.front().y);
        h.Frames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            h.TouchMove(0, points[i].x, points[i].y);
            h.Frames(1);
        }
        h.TouchUp(0);
        h.Frames(1);
    }

    // The order of these members matters: ui is built from fonts, so fonts has to be constructed
    // first and destroyed last.
    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    test::Harness h;
    UiSystem ui{fonts};
};

// A box in canvas units (1280 x 720 screen: one unit is one pixel) from its lower-left corner.
std::string Box(const std::string& name, int x, int y, int w, int hgt, const std::string& extra = "", const std::string& children = "") {
    // The extra text is pasted straight after the RectTransform inside the components array, so it
    // has to begin with a comma, as kImage does. Children is a plain comma-separated list and may
    // be empty.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [)" + std::to_string(x) + "," + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + "," +
           std::to_string(hgt) + "]}" + extra + R"(], "children": [)" + children + "]}";
}
std::string Canvas(const std::string& name, int order, const std::string& children) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortOrder": )" + std::to_string(order) +
           R"(}], "children": [)" + children + "]}";
}
const std::string kImage = R"(, {"type": "Image"})";

TEST_F(EventTest, HitsGoFrontToBackAndPassThroughWhatDoesNotBlock) {
    // Front covers x 200 to 400, and Child sits in its lower-left corner, x 200 to 250 and y 0 to
    // 50 on screen. Ghost, Glass and Shut all lie over Back, so when one of them lets the pointer
    // through, the expected answer is Back and not an empty string.
    Show(Canvas("Top", 1, Box("Lid", 0, 0, 100, 100, kImage)) + "," +
         Canvas("Base", 0,
                Box("Back", 0, 0, 400, 400, kImage) + "," + Box("Front", 200, 0, 200, 200, kImage, Box("Child", 0, 0, 50, 50, kImage)) + "," +
                    Box("Ghost", 300, 300, 100, 100, R"(, {"type": "Image", "raycastTarget": false})") + "," +
                    Box("Glass", 0, 300, 100, 100, R"(, {"type": "Image"}, {"type": "CanvasGroup", "blocksPointer": false})") + "," +
                    Box("Shut", 100, 300, 100, 100, R"(, {"type": "Image"}, {"type": "CanvasGroup", "interactable": false})")));
    struct Case {
        glm::vec2 at;
        const char* expected;
    };
    const Case cases[] = {
        {{50, 50}, "Lid"},       // the canvas of higher order, though loaded first
        {{150, 150}, "Back"},    //
        {{300, 150}, "Front"},   // a later sibling is in front
        {{220, 20}, "Child"},    // a child is in front of its parent
        {{350, 350}, "Back"},    // not a target: the pointer goes through
        {{50, 350}, "Back"},     // a group that does not block
        {{150, 350}, "Shut"},    // a group that is not interactable still blocks
        {{500, 500}, ""},        // nothing there
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(c.at.x, c.at.y), c.expected) << c.at.x << "," << c.at.y;
}

TEST_F(EventTest, ReleaseOnThePressedObjectClicksUnlessTheStrokeBecameADrag) {
    // List has a probe but no Image, and Item covers 100 to 300 on both axes. The press therefore
    // lands on Item, and List can hear of it only as an ancestor that wants the drag.
    Show(Canvas("C", 0, Box("List", 0, 0, 600, 600, R"(, {"type": "PointerProbe"})",
                             Box("Item", 100, 100, 200, 200, R"(, {"type": "Image"}, {"type": "PointerProbe"})"))));
    auto* item = Get<PointerProbe>("/C/List/Item");
    auto* list = Get<PointerProbe>("/C/List");
    struct Case {
        const char* what;
        bool listDrags;
        std::vector<glm::vec2> stroke;
        std::vector<std::string> item, list;
    };
    // The wobble moves by (6, 3), about 6.7 pixels, and still counts as a tap, while 30 pixels
    // starts a drag. The frame that starts it reports both "begin" and "drag", and the second move
    // adds another "drag". Item still gets its "up", but no click.
    const std::vector<Case> cases = {
        {"a tap", true, {{150, 150}}, {"down", "up", "click"}, {}},
        {"a wobble under the threshold", true, {{150, 150}, {156, 153}}, {"down", "up", "click"}, {}},
        {"a drag goes to the list, not the item", true, {{150, 150}, {150, 180}, {150, 250}},
         {"down", "up"}, {"begin", "drag", "drag", "end"}},
        {"without a drag handler, off and back on still clicks", false, {{150, 150}, {500, 500}, {160, 160}},
         {"down", "up", "click"}, {}},
        {"released off the item", false, {{150, 150}, {500, 500}}, {"down", "up"}, {}},
    };
    for (const Case& c : cases) {
        item->heard.clear();
        list->heard.clear();
        list->drags = c.listDrags;
        Stroke(c.stroke);
        EXPECT_EQ(item->heard, c.item) << c.what;
        EXPECT_EQ(list->heard, c.list) << c.what;
    }

    item->heard.clear();
    h.TouchDown(0, 150, 150);
    h.Frames(1);
    Input::TouchUp(0, {150, 150}, true);  // the platform takes the touch away
    h.Frames(1);
    EXPECT_EQ(item->heard, (std::vector<std::string>{"down", "up"})) << "a cancelled touch clicks nothing";

    item->heard.clear();
    // The finger goes down twice without a release in between. The first press has to be closed
    // with an "up", or Item would stay pressed for good, and it must not count as a click.
    h.TouchDown(0, 150, 150);
    h.Frames(1);
    h.TouchDown(0, 500, 500);
    h.Frames(1);
    h.TouchUp(0);
    h.Frames(1);
    EXPECT_EQ(item->heard, (std::vector<std::string>{"down", "up"})) << "the same finger pressed elsewhere ends the first press";
}

TEST_F(EventTest, ButtonsTintByStateClickWhilePausedAndObeyTheirGroups) {
    // Panel starts at x 400, so Quit covers x 400 to 600 and y 0 to 100 on screen, and a tap at
    // (450, 50) lands on it.
    Show(Canvas("C", 0, Box("Play", 0, 0, 200, 100, R"(, {"type": "Image"}, {"type": "Button"})") + "," +
                            Box("Panel", 400, 0, 400, 400, R"(, {"type": "CanvasGroup"})",
                                Box("Quit", 0, 0, 200, 100, R"(, {"type": "Image"}, {"type": "Button"})"))));
    auto* play = Get<Button>("/C/Play");
    auto* quit = Get<Button>("/C/Panel/Quit");
    int plays = 0, quits = 0;
    play->AddClickListener([&] { ++plays; });
    quit->AddClickListener([&] { ++quits; });
    Time::SetTimeScale(0.0f);  // the pause menu

    h.TouchDown(0, 50, 50);
    h.Frames(1);
    EXPECT_EQ(play->state(), ButtonState::Pressed);
    EXPECT_EQ(Get<Image>("/C/Play")->stateTint, play->pressedColor);
    h.TouchMove(0, 300, 300);
    h.Frames(1);
    EXPECT_EQ(play->state(), ButtonState::Highlighted) << "held, but the pointer is off it";
    // Coming back onto the button before the release arms the click again, so the tap counts
    // although the pointer left in between.
    h.TouchMove(0, 60, 60);
    h.Frames(1);
    h.TouchUp(0);
    h.Frames(1);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(play->state(), ButtonState::Normal);
    EXPECT_EQ(Get<Image>("/C/Play")->stateTint, play->normalColor);

    Get<CanvasGroup>("/C/Panel")->interactable = false;
    // The button's own interactable flag is still true here; the group above it is what disables
    // it.
    Stroke({{450, 50}});
    EXPECT_EQ(quits, 0) << "a group that is not interactable disables its buttons";
    EXPECT_EQ(quit->state(), ButtonState::Disabled);
    EXPECT_EQ(Get<Image>("/C/Panel/Quit")->stateTint, quit->disabledColor);

    Get<CanvasGroup>("/C/Panel")->interactable = true;
    play->interactable = false;
    // This tap first shows that Quit recovers once its group is interactable again. The next one
    // hits Play, whose own flag is now off, so its count stays at 1.
    Stroke({{450, 50}});
    Stroke({{50, 50}});
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(plays, 1) << "a button that is not interactable does not click";
}

TEST_F(EventTest, TheMouseHoversAButtonHighlightedAndStaysOverItThroughAClick) {
    // Cover and Hidden share one rectangle on different canvases. Cover has an image and no
    // button, so it shows that a plain image in front is enough to keep the hover from the button
    // behind.
    Show(Canvas("C", 0, Box("Play", 0, 0, 200, 100, R"(, {"type": "Image"}, {"type": "Button"})")) + "," +
         Canvas("Front", 1, Box("Cover", 0, 200, 200, 100, kImage)) + "," +
         Canvas("Back", 0, Box("Hidden", 0, 200, 200, 100, R"(, {"type": "Image"}, {"type": "Button"})")));
    auto* play = Get<Button>("/C/Play");
    int clicks = 0;
    play->AddClickListener([&] { ++clicks; });
    // Hovering and tinting have to work while the game is paused, as in a pause menu.
    Time::SetTimeScale(0.0f);
    h.Frames(1);
    EXPECT_EQ(play->state(), ButtonState::Normal) << "no mouse yet";

    h.MouseMove(50, 50);
    h.Frames(1);
    EXPECT_EQ(play->state(), ButtonState::Highlighted);
    EXPECT_EQ(Get<Image>("/C/Play")->stateTint, play->highlightedColor);
    EXPECT_EQ(ui.events().ObjectUnderPointer(PointerEvent::kMouse), h.engine().Find("/C/Play"));

    h.TouchDown(0, 50, 50);  // the mouse pressed is finger 0 at the same place
    h.Frames(1);
    EXPECT_EQ(play->state(), ButtonState::Pressed);
    h.TouchUp(0);
    h.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(play->state(), ButtonState::Highlighted) << "released, the mouse is still over it";

    h.MouseMove(50, 250);
    h.Frames(1);
    EXPECT_EQ(play->state(), ButtonState::Normal) << "moved off";
    EXPECT_EQ(Get<Button>("/Back/Hidden")->state(), ButtonState::Normal) << "a canvas in front covers it";
    EXPECT_EQ(ui.events().ObjectUnderPointer(PointerEvent::kMouse), h.engine().Find("/Front/Cover"));

    h.MouseMove(60, 60);
    h.Frames(1);
    // The mouse was last seen over Play, so without a separate leave event the button would stay
    // highlighted.
    Input::MouseLeave();
    h.Frames(1);
    EXPECT_EQ(play->state(), ButtonState::Normal) << "the mouse left the window";
    EXPECT_EQ(ui.events().ObjectUnderPointer(PointerEvent::kMouse), nullptr);
    EXPECT_EQ(clicks, 1) << "hovering clicks nothing";
}

TEST_F(EventTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    // Builds a toggle whose graphic is its own child Check, named by full path under the canvas
    // "C". Check is not a raycast target, so a click in the middle hits the toggle itself. An
    // empty group string leaves the toggle on its own.
    auto toggle = [](const std::string& name, int x, bool on, const std::string& group) {
        return Box(name, x, 0, 100, 100,
                   R"(, {"type": "Image"}, {"type": "Toggle", "isOn": )" + std::string(on ? "true" : "false") + R"(, "graphic": "/C/)" + name +
                       R"(/Check", "group": ")" + group + R"("})",
                   Box("Check", 25, 25, 50, 50, R"(, {"type": "Image", "raycastTarget": false})"));
    };
    Show(Canvas("C", 0, toggle("Solo", 0, false, "") + "," + toggle("A", 200, true, "/C/Group") + "," + toggle("B", 400, false, "/C/Group") +
                            "," + R"({"name": "Group", "components": [{"type": "ToggleGroup"}]})"));
    auto* solo = Get<Toggle>("/C/Solo");
    auto* a = Get<Toggle>("/C/A");
    auto* b = Get<Toggle>("/C/B");
    std::vector<std::string> heard;
    // The listener outlives this loop's bindings, so it keeps its own copy of the name, whereas
    // heard is captured by reference and collects from all three toggles.
    for (auto [t, name] : {std::pair{solo, "solo"}, {a, "a"}, {b, "b"}})
        t->AddChangedListener([&heard, n = std::string(name)](bool on) { heard.push_back(n + (on ? " on" : " off")); });
    h.Frames(1);
    // A toggle shows its state by switching the graphic's object on and off, so the object's
    // active flag is what gets checked.
    auto shown = [&](const char* path) { return h.engine().Find(path)->activeSelf(); };
    EXPECT_FALSE(shown("/C/Solo/Check"));
    EXPECT_TRUE(shown("/C/A/Check"));

    // The steps run in order, and each starts from the state the one before left behind. An x of
    // 50 hits Solo, 250 hits A and 450 hits B. In a group the old toggle reports "off" before the
    // new one reports "on".
    struct Step {
        float x;
        std::vector<std::string> heard;
        bool soloOn, aOn, bOn;
    };
    const Step steps[] = {
        {50, {"solo on"}, true, true, false},
        {50, {"solo off"}, false, true, false},
        {450, {"a off", "b on"}, false, false, true},
        {450, {}, false, false, true},  // the one on stays on
        {250, {"b off", "a on"}, false, true, false},
    };
    for (const Step& s : steps) {
        heard.clear();
        Stroke({{s.x, 50}});
        EXPECT_EQ(heard, s.heard) << "click at " << s.x;
        EXPECT_EQ(solo->isOn(), s.soloOn);
        EXPECT_EQ(a->isOn(), s.aOn);
        EXPECT_EQ(b->isOn(), s.bOn);
        EXPECT_EQ(shown("/C/A/Check"), s.aOn) << "the check follows";
        EXPECT_EQ(shown("/C/B/Check"), s.bOn);
    }
    ui.events().Select(h.engine().Find("/C/Solo"));
    EXPECT_TRUE(ui.events().Submit());
    EXPECT_TRUE(solo->isOn()) << "submitting the focused toggle flips it";
    h.Frames(1);
    EXPECT_EQ(h.engine().Find("/C/Solo")->GetComponent<Image>()->stateTint, solo->focusColor) << "and shows the focus";
    // The second argument turns off the listeners. Solo was on after the submit, so it is first
    // set off quietly; the next call is then a real change, and the silence that follows means
    // something.
    solo->SetIsOn(false, false);
    heard.clear();
    solo->SetIsOn(true, false);
    EXPECT_TRUE(heard.empty()) << "a quiet set tells no one";
    solo->interactable = false;
    Stroke({{50, 50}});
    EXPECT_TRUE(solo->isOn()) << "not interactable: clicks do nothing";
}

TEST_F(EventTest, AMaskClipsItsChildrenForPointersAndDrawing) {
    // On screen View covers 100 to 300 on both axes, Inner starts at (250, 250) and reaches to x
    // 650, and Out starts at (600, 600), wholly outside the mask. After comes later in drawing
    // order and is not under the mask.
    Show(Canvas("C", 0, Box("View", 100, 100, 200, 200, R"(, {"type": "Image"}, {"type": "Mask"})",
                             Box("Inner", 150, 150, 400, 100, kImage, Box("Deep", 0, 0, 10, 10, kImage)) + "," +
                                 Box("Out", 500, 500, 50, 50, kImage)) + "," +
                            Box("After", 900, 0, 50, 50, kImage)));
    struct Case {
        glm::vec2 at;
        const char* expected;
    };
    // The point (280, 280) lies in both View and Inner. At (400, 280) the pointer is still within
    // Inner's rectangle, but the mask ends at x 300, so nothing is hit.
    const Case cases[] = {
        {{280, 280}, "Inner"},  // inside the mask
        {{400, 280}, ""},       // the child reaches past the mask there
        {{255, 255}, "Deep"},
        {{120, 120}, "View"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(c.at.x, c.at.y), c.expected) << c.at.x << "," << c.at.y;

    ui.Build();
    const UiMesh& mesh = ui.mesh();
    // Run 0 holds View's own image, which its mask does not clip; run 1 holds the masked children;
    // run 2 holds After. The clip is x, y, width and height, and a negative width marks a run
    // without clipping.
    ASSERT_EQ(mesh.runCount(), 3u) << "unclipped, clipped, unclipped again";
    EXPECT_LT(mesh.run(0).clip.z, 0);
    EXPECT_EQ(mesh.run(1).clip, glm::ivec4(100, 100, 200, 200));
    EXPECT_LT(mesh.run(2).clip.z, 0);
}

// A 200 x 200 view at (100, 100) on a list 600 high, its top at the view's top, with a button.
std::string ScrollView(const std::string& scroll) {
    // The list hangs from the view's top-left corner by its own top-left corner, so an anchored y
    // of 0 is the top and the value grows as the list moves up. It can travel 600 - 200 = 400.
    // Item is the topmost 100 of the list, at y 200 to 300 on screen. The scroll argument adds
    // fields to the ScrollRect and has to begin with a comma.
    return Canvas("C", 0, Box("View", 100, 100, 200, 200, R"(, {"type": "Image"}, {"type": "Mask"}, {"type": "ScrollRect", "content": "/C/View/List")" + scroll + "}",
                              R"({"name": "List", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                  "sizeDelta": [200, 600]}], "children": [)" +
                                  Box("Item", 0, 500, 200, 100, R"(, {"type": "Image"}, {"type": "Button"})") + "]}"));
}

TEST_F(EventTest, AScrollViewDragsItsContentYetStillLetsItsButtonsClick) {
    Show(ScrollView(""));
    auto* list = Get<RectTransform>("/C/View/List");
    int clicks = 0;
    Get<Button>("/C/View/List/Item")->AddClickListener([&] { ++clicks; });
    h.Frames(1);
    // The move of (2, 3) is too short for a drag, so the press belongs to the button and the list
    // must not shift at all.
    Stroke({{200, 250}, {202, 253}});
    EXPECT_EQ(clicks, 1) << "a press that stays put clicks the item";
    EXPECT_EQ(list->anchoredPosition, glm::vec2(0.0f));

    // The finger travels 90 upwards in three moves, so the list has to follow by more than 80.
    // Sideways there is no room, as the list and the view are both 200 wide.
    Stroke({{200, 150}, {200, 180}, {200, 210}, {200, 240}});
    EXPECT_EQ(clicks, 1) << "a drag clicks nothing";
    EXPECT_GT(list->anchoredPosition.y, 80.0f) << "the list followed the finger up";
    EXPECT_EQ(list->anchoredPosition.x, 0.0f) << "content as wide as the view does not move sideways";
    float atRelease = list->anchoredPosition.y;
    h.Frames(5);
    EXPECT_GT(list->anchoredPosition.y, atRelease + 5.0f) << "inertia carries it on";
    // 300 frames are enough for the inertia to die out. The velocity must then be exactly zero,
    // and the position may not lie beyond the 400 the list can travel.
    h.Frames(300);
    float settled = list->anchoredPosition.y;
    EXPECT_EQ(Get<ScrollRect>("/C/View")->velocity(), glm::vec2(0.0f)) << "and it comes to rest";
    EXPECT_LE(settled, 400.5f) << "within the list's end";
}

TEST_F(EventTest, PulledPastAnEndTheContentSpringsBackOrStopsWhenClamped) {
    struct Case {
        std::string fields;
        float maxDuring;  // how far past the top the pull may take it
    };
    // An elastic view may give by more than 5 but less than 100, whereas one with elastic switched
    // off has to stay within 0.01 of its end even during the pull.
    const Case cases[] = {{"", 100.0f}, {R"(, "elastic": false)", 0.01f}};
    for (const Case& c : cases) {
        Show(ScrollView(c.fields));
        auto* list = Get<RectTransform>("/C/View/List");
        h.Frames(1);
        h.TouchDown(0, 200, 250);
        h.Frames(1);
        // Seven moves take the finger from 250 down to 120, a pull of 130. The list is already at
        // its top, so the whole pull goes past the end.
        for (float y = 240; y >= 120; y -= 20) {
            h.TouchMove(0, 200, y);
            h.Frames(1);
        }
        float during = list->anchoredPosition.y;
        EXPECT_LT(during, 0.0f + 0.01f) << c.fields;
        EXPECT_GT(during, -c.maxDuring) << c.fields << ": pulling 130 down past the end gives less";
        if (c.maxDuring > 1.0f) {
            EXPECT_LT(during, -5.0f) << "elastic: it does give";
        }
        h.TouchUp(0);
        // After 60 frames both kinds have to be at the top again; the clamped one never left it.
        h.Frames(60);
        EXPECT_NEAR(list->anchoredPosition.y, 0.0f, 0.1f) << c.fields << ": back at the end";
    }
}

TEST_F(EventTest, TheWheelScrollsTheViewUnderTheMouseAndStopsAtItsEnds) {
    struct Case {
        std::string fields;
        bool wide;             // the list 600 x 200 instead of 200 x 600
        glm::vec2 mouse;
        std::vector<glm::vec2> turns;  // one a frame
        glm::vec2 list;        // where the list ends up
    };
    // A wheel step moves the list by 40 unless the sensitivity says otherwise: steps of -3 and +1
    // leave 2 * 40 = 80, and sensitivity 10 with 2 steps gives 20. Twenty steps would be 800, but
    // the list stops at 400. Moving sideways, the wide list goes to negative x as its right part
    // comes into view.
    const Case cases[] = {
        {"", false, {200, 200}, {{0, -1}}, {0, 40}},                   // towards the player: further down the list
        {"", false, {200, 200}, {{0, -3}, {0, 1}}, {0, 80}},
        {"", false, {200, 200}, {{0, -20}}, {0, 400}},                 // stops at the end
        {"", false, {200, 200}, {{0, 2}}, {0, 0}},                     // already at the top
        {"", false, {500, 500}, {{0, -1}}, {0, 0}},                    // the mouse elsewhere
        {R"(, "scrollSensitivity": 10)", false, {200, 200}, {{0, -2}}, {0, 20}},
        {R"(, "vertical": false)", true, {200, 200}, {{0, -1}}, {-40, 0}},  // sideways only: the wheel scrolls sideways
        {"", true, {200, 200}, {{1, 0}}, {-40, 0}},                    // a sideways wheel
    };
    Time::SetTimeScale(0.0f);
    for (const Case& c : cases) {
        std::string view = ScrollView(c.fields);
        // Swaps the list's width and height in the scene text. The 10 is the length of "[200,
        // 600]", so changing how ScrollView writes that size breaks this line.
        if (c.wide) view.replace(view.find("[200, 600]"), 10, "[600, 200]");
        Show(view);
        auto* list = Get<RectTransform>("/C/View/List");
        h.MouseMove(c.mouse.x, c.mouse.y);
        h.Frames(1);
        for (glm::vec2 t : c.turns) {
            h.MouseWheel(t.x, t.y);
            h.Frames(1);
        }
        // A few frames without wheel input show that the list stays where the wheel put it.
        h.Frames(3);
        EXPECT_NEAR(list->anchoredPosition.x, c.list.x, 0.01f) << c.fields << " at " << c.mouse.x;
        EXPECT_NEAR(list->anchoredPosition.y, c.list.y, 0.01f) << c.fields << " at " << c.mouse.x;
    }
}

TEST_F(EventTest, ANormalisedPositionSetEveryFrameHoldsTheContentThere) {
    Show(ScrollView(""));
    auto* list = Get<RectTransform>("/C/View/List");
    auto* scroll = Get<ScrollRect>("/C/View");
    h.Frames(1);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f) << "starts at the top";
    struct Case {
        float y, listY;
    };
    // Position 1 is the top and 0 the bottom, so the list's offset is (1 - y) * 400: 0.25 gives
    // 300.
    const Case cases[] = {{0.0f, 400.0f}, {0.5f, 200.0f}, {1.0f, 0.0f}, {0.25f, 300.0f}};
    for (const Case& c : cases) {
        // Repeating the set over three frames would expose a view that drifts, or that builds up
        // velocity from being moved by code.
        for (int i = 0; i < 3; ++i) {
            scroll->SetNormalizedPosition({0.0f, c.y});
            scroll->SetNormalizedPosition({0.0f, c.y});  // twice in a frame lands the same
            h.Frames(1);
        }
        EXPECT_NEAR(list->anchoredPosition.y, c.listY, 0.01f) << c.y;
        EXPECT_NEAR(scroll->normalizedPosition().y, c.y, 1e-4f) << c.y;
    }
}

TEST_F(EventTest, FocusMovesByGeometryByNamedNeighboursOrNotAtAllAndSubmitClicks) {
    const std::string button = R"(, {"type": "Image"}, {"type": "Button"})";
    // A  B        row at y 400
    // C  D  E     row at y 100; E names A on its right and goes nowhere else
    //    N        N does not navigate
    Show(Canvas("C", 0, Box("A", 100, 400, 100, 100, button) + "," + Box("B", 400, 420, 100, 100, button) + "," +
                            Box("Cc", 100, 100, 100, 100, button) + "," + Box("D", 400, 100, 100, 100, button) + "," +
                            Box("E", 700, 100, 100, 100, button + R"(, {"type": "Navigation", "mode": "Explicit", "right": "/C/A"})") + "," +
                            Box("N", 400, -150, 100, 100, button + R"(, {"type": "Navigation", "mode": "None"})") + "," +
                            Box("Off", 400, 250, 100, 100, R"(, {"type": "Image"}, {"type": "Button", "interactable": false})")));
    h.Frames(1);
    EventSystem& ev = ui.events();
    auto at = [&] { return ev.selected() ? ev.selected()->name() : std::string(); };
    int clicksOnA = 0;
    Get<Button>("/C/A")->AddClickListener([&] { ++clicksOnA; });
    // With nothing in focus, the first Submit or Navigate merely picks a starting control,
    // whatever the direction. The click count stays at 0, so a player never presses something that
    // was not yet shown as focused.
    EXPECT_TRUE(ev.Submit());
    EXPECT_EQ(at(), "A") << "a submit with nothing in focus focuses the first selectable";
    EXPECT_EQ(clicksOnA, 0) << "and clicks nothing";
    ev.Select(nullptr);
    EXPECT_TRUE(ev.Navigate(MoveDirection::Down));
    EXPECT_EQ(at(), "A") << "the first move focuses the first selectable";
    struct Step {
        MoveDirection dir;
        const char* expected;
        bool moved;
    };
    // Each step starts where the one before ended. B lies 20 higher than A and still counts as its
    // right-hand neighbour. Off sits between B and D and is skipped. N lies below the screen's
    // lower edge, at y -150 to -50, and focus reaches it all the same. Navigate returns false
    // whenever the focus stays put.
    const Step steps[] = {
        {MoveDirection::Right, "B", true},  // the row's neighbour, though a little higher
        {MoveDirection::Down, "D", true},   // past the button that is not interactable
        {MoveDirection::Right, "E", true},
        {MoveDirection::Up, "E", false},    // explicit, no neighbour up
        {MoveDirection::Right, "A", true},  // explicit: wraps to A
        {MoveDirection::Left, "A", false},  // nothing to the left
        {MoveDirection::Down, "Cc", true},
        {MoveDirection::Right, "D", true},
        {MoveDirection::Down, "N", true},
        {MoveDirection::Up, "N", false},    // none: stays
    };
    for (const Step& s : steps) {
        EXPECT_EQ(ev.Navigate(s.dir), s.moved) << s.expected;
        EXPECT_EQ(at(), s.expected);
    }

    ev.Select(nullptr);
    ui.Build();
    // Counted with nothing focused, so any quads beyond this number must come from the focus
    // frame, as the scene itself does not change.
    const size_t unframed = ui.mesh().quadCount();
    ev.Select(h.engine().Find("/C/B"));
    h.Frames(1);
    EXPECT_EQ(Get<Button>("/C/B")->state(), ButtonState::Highlighted) << "focus shows as the highlight";
    ui.Build();
    EXPECT_GT(ui.mesh().quadCount(), unframed) << "and as a frame around the control";
    EXPECT_EQ(Get<Button>("/C/A")->state(), ButtonState::Normal);
    int clicks = 0;
    Get<Button>("/C/B")->AddClickListener([&] { ++clicks; });
    EXPECT_TRUE(ev.Submit());
    EXPECT_EQ(clicks, 1);

    // The keys drive the same path.
    h.KeyDown("Left");
    // The frame has to run between pressing and releasing a key, because that is when the press is
    // turned into a move or a submit.
    h.Frames(1);
    h.KeyUp("Left");
    EXPECT_EQ(at(), "A");
    h.KeyDown("Right");
    h.Frames(1);
    h.KeyUp("Right");
    h.KeyDown("Return");
    h.Frames(1);
    h.KeyUp("Return");
    EXPECT_EQ(at(), "B");
    // One click came from the direct Submit above and one from the Return key.
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, AFrontCanvasWithSelectablesKeepsTheFocus) {
    const std::string button = R"(, {"type": "Image"}, {"type": "Button"})";
    Show(Canvas("Menu", 0, Box("Play", 100, 100, 100, 100, button) + "," + Box("Quit", 400, 100, 100, 100, button)) + "," +
         Canvas("Popup", 1, Box("Ok", 600, 300, 100, 100, button)));
    h.Frames(1);
    EventSystem& ev = ui.events();
    int plays = 0;
    Get<Button>("/Menu/Play")->AddClickListener([&] { ++plays; });
    ev.Select(h.engine().Find("/Menu/Play"));  // focused before the popup came
    EXPECT_TRUE(ev.Submit());
    EXPECT_EQ(plays, 0) << "a submit never presses what the popup covers";
    EXPECT_EQ(ev.selected()->name(), "Ok") << "it focuses the popup instead";
    // Ok is the popup's single control, so there is nowhere to go within it, and a move may not
    // leave for the canvas behind even though Play and Quit lie to the left.
    EXPECT_FALSE(ev.Navigate(MoveDirection::Left)) << "the menu beneath is out of reach";
    h.engine().Find("/Popup")->SetActive(false);
    h.Frames(1);
    // The focused object went away with the popup, so this move counts as a first one: it picks
    // Play, the menu's first control, instead of searching to the left of Ok.
    EXPECT_TRUE(ev.Navigate(MoveDirection::Left));
    EXPECT_EQ(ev.selected()->name(), "Play") << "with the popup gone the focus starts over in the menu";
}

TEST_F(EventTest, ThePopupMadeLastKeepsTheFocusFromTheScreensOfItsCanvas) {
    const std::string button = R"(, {"type": "Image"}, {"type": "Button"})";
    // Briefing and Dialog are full-screen siblings on one canvas, so sort order cannot tell them
    // apart. Dialog comes later and is in front, and that alone has to hold the focus. Neither has
    // an image, so this does not depend on covering pixels.
    Show(Canvas("Layer", 0,
                Box("Briefing", 0, 0, 1280, 720, "",
                    Box("Start", 100, 100, 100, 100, button) + "," + Box("Back", 400, 100, 100, 100, button)) +
                    "," + Box("Dialog", 0, 0, 1280, 720, "", Box("Ok", 600, 300, 100, 100, button))));
    h.Frames(1);
    EventSystem& ev = ui.events();
    ev.Navigate(MoveDirection::Right);
    EXPECT_EQ(ev.selected()->name(), "Ok");
    EXPECT_FALSE(ev.Navigate(MoveDirection::Left)) << "the briefing beneath is out of reach";
    // The frame after Destroy lets the removal take effect before the focus moves. The next move
    // then starts over at Start, the first control of Briefing.
    h.engine().Destroy(h.engine().Find("/Layer/Dialog"));
    h.Frames(1);
    EXPECT_TRUE(ev.Navigate(MoveDirection::Left));
    EXPECT_EQ(ev.selected()->name(), "Start");
}

TEST_F(EventTest, APressOnAControlClaimsTheTouchUntilItLifts) {
    // Three places to press: Pause at x 50 is a button, Panel at x 350 is an image with no
    // handler, and x 800 is empty. Game code can read the claimed flag to leave touches alone that
    // belong to a control.
    Show(Canvas("C", 0, Box("Pause", 0, 0, 100, 100, R"(, {"type": "Image"}, {"type": "Button"})") + "," +
                            Box("Panel", 300, 0, 100, 100, kImage)));
    h.Frames(1);
    struct Case {
        float x;
        bool claimed;
    };
    for (const Case c : {Case{50, true}, Case{350, false}, Case{800, false}}) {
        h.TouchDown(0, c.x, 50);
        h.Frames(1);
        // The move of 5 pixels and the extra frame show that the claim lasts beyond the frame of
        // the press.
        h.TouchMove(0, c.x + 5, 50);
        h.Frames(1);
        // An ASSERT, because GetTouch(0) on the next line needs a touch to be there.
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).claimed, c.claimed) << "x " << c.x;
        h.TouchUp(0);
        h.Frames(1);
    }
    // The same finger number is used again on an empty spot, so a claim left over from an earlier
    // press would show here.
    h.TouchDown(0, 800, 50);
    h.Frames(1);
    EXPECT_FALSE(Input::GetTouch(0).claimed) << "a new press starts unclaimed";
    h.TouchUp(0);
}

}  // namespace
}  // namespace sky

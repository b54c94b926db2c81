/*
 * Feeds small JSON scenes to the engine and checks the rectangles, group state, canvas order and
 * load errors that come out. The geometry and group tests load a scene, call Canvas::Layout with a
 * screen size of their own, then read bounds or nodes, since those are products of the layout.
 * Rectangles are in pixels, with the origin at the lower left and y growing upward.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"
#include "ui/RegisterUiTypes.h"

namespace sky {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    // The component types have to be registered before Load, because the scene text refers to them
    // by name.
    void SetUp() override { RegisterUiTypes(h.engine().types()); }
    // Wraps bare object text in a scene and returns the load message, which is empty on success.
    // Comparing it with "" therefore prints the real error when a load fails.
    std::string Load(const std::string& objects) {
        return h.engine().LoadSceneFromText(R"({"name": "T", "objects": [)" + objects + "]}", "ui.json").message();
    }
    // The path must lead to an object with a RectTransform, as both lookups are dereferenced
    // directly.
    UiRect Bounds(const char* path) { return h.engine().Find(path)->GetComponent<RectTransform>()->ScreenBounds(); }
    test::Harness h;
};

// Takes the lower-left corner and the size, not two corners. The tolerance of a hundredth of a
// pixel absorbs float rounding from the scale factor.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

// A bar stretched along the top, a button fixed to the lower-right corner, and a label
// centred in the bar.
const char* kScreen = R"(
    {"name": "Screen", "components": [{"type": "Canvas", "match": %MATCH%}, {"type": "RectTransform"}], "children": [
      {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                      "sizeDelta": [-40, 100], "anchoredPosition": [0, -10]}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [200, 50]}]}]},
      {"name": "Button", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                         "sizeDelta": [88, 88], "anchoredPosition": [-20, 20]}]}]})";

TEST_F(LayoutTest, AnchorsAndReferenceScalingHoldAtEveryScreenSize) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;  // expected canvas scale factor
    };
    const Case cases[] = {
        {{1280, 720}, 0.0f, 1.0f},   {{1280, 720}, 1.0f, 1.0f},     // the reference itself
        {{2560, 1440}, 0.0f, 2.0f},  {{2560, 1440}, 1.0f, 2.0f},    // same shape, twice the size
        {{2340, 1080}, 1.0f, 1.5f},                                 // a tall phone, matched by height
        {{2340, 1080}, 0.0f, 2340.0f / 1280.0f},                    // the same, matched by width
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)},                      // log blend of 1 and 2
        {{640, 480}, 1.0f, 480.0f / 720.0f},
    };
    // Each pass loads the scene again with another match value and fetches the canvas anew, so no
    // pointer is carried across a load.
    for (const Case& c : cases) {
        std::string screen = kScreen;
        // The placeholder is 7 characters long and stands unquoted in the JSON, so the value
        // arrives as a number.
        screen.replace(screen.find("%MATCH%"), 7, std::to_string(c.match));
        ASSERT_EQ(Load(screen), "");
        Canvas* canvas = h.engine().Find("/Screen")->GetComponent<Canvas>();
        canvas->Layout(c.screen);
        std::string what = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " match " + std::to_string(c.match);
        // Stops the test on a wrong factor, since the rectangles expected below are all computed
        // from c.scale.
        ASSERT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << what;
        float s = c.scale;
        // For 2340 x 1080 matched by height, s is 1.5 and the screen is 1560 x 720 units.
        glm::vec2 units = c.screen / s;  // the screen in canvas units
        ExpectRect(Bounds("/Screen"), {0, 0}, c.screen, what + " canvas");
        // The width is the parent's plus sizeDelta.x, so 40 less, leaving 20 at each side. The top
        // edge sits 10 below the screen's and the bar is 100 high, hence units.y - 110. At 1560 x
        // 720 units and scale 1.5 that gives a corner at (30, 915) and a size of 2280 x 150
        // pixels.
        ExpectRect(Bounds("/Screen/Bar"), glm::vec2(20, units.y - 110) * s, glm::vec2(units.x - 40, 100) * s, what + " bar");
        // The bar's centre is 60 below the top of the screen, and half the label's height is 25
        // more, hence 85.
        ExpectRect(Bounds("/Screen/Bar/Label"), glm::vec2(units.x / 2 - 100, units.y - 85) * s, glm::vec2(200, 50) * s, what + " label");
        // The right edge is 20 in from the screen's, and the width of 88 takes the left edge to
        // 108.
        ExpectRect(Bounds("/Screen/Button"), glm::vec2(units.x - 108, 20) * s, glm::vec2(88, 88) * s, what + " button");
    }
}

TEST_F(LayoutTest, ScaleAndRotationTurnAboutThePivot) {
    ASSERT_EQ(Load(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Square", "components": [{"type": "RectTransform", "sizeDelta": [100, 100], "pivot": [0, 0], "scale": [2, 1]}]},
        {"name": "Turned", "components": [{"type": "RectTransform", "sizeDelta": [200, 100], "rotation": 90}]}]})"),
              "");
    h.engine().Find("/C")->GetComponent<Canvas>()->Layout({1280, 720});
    // The pivot lies at the screen centre (640, 360), so doubling the width grows the square to
    // the right and leaves that corner in place.
    ExpectRect(Bounds("/C/Square"), {640, 360}, {200, 100}, "scaled from its lower-left pivot");
    // A 200 x 100 rect about (640, 360) becomes 100 wide and 200 high, so its corner is (640 - 50,
    // 360 - 100).
    ExpectRect(Bounds("/C/Turned"), {590, 260}, {100, 200}, "turned a quarter about its centre");
    auto* turned = h.engine().Find("/C/Turned")->GetComponent<RectTransform>();
    // Unturned, the rect would reach up to y = 410 and miss this point; turned, it reaches 460.
    EXPECT_TRUE(turned->ContainsScreenPoint({640, 450}));
    EXPECT_FALSE(turned->ContainsScreenPoint({730, 360})) << "inside the unturned rect only";
}

TEST_F(LayoutTest, GroupsMultiplyAlphaAndGateEverythingUnderThem) {
    ASSERT_EQ(Load(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5, "interactable": false}],
         "children": [{"name": "Inner", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5, "blocksPointer": false}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "Plain", "components": [{"type": "RectTransform"}]}]})"),
              "");
    Canvas* canvas = h.engine().Find("/C")->GetComponent<Canvas>();
    canvas->Layout({1280, 720});
    const auto& nodes = canvas->nodes();
    // The count must hold before the indexing below. The canvas's own object is not among the
    // nodes, and a parent comes before its children.
    ASSERT_EQ(nodes.size(), 3u) << "inactive objects are not laid out";
    EXPECT_EQ(nodes[0].object->name(), "Panel");
    EXPECT_EQ(nodes[1].object->name(), "Inner");
    EXPECT_EQ(nodes[2].object->name(), "Plain");
    // 0.5 from Panel times 0.5 from Inner.
    EXPECT_FLOAT_EQ(nodes[1].alpha, 0.25f);
    // Inner doesn't set interactable itself; the false comes down from Panel.
    EXPECT_FALSE(nodes[1].interactable);
    EXPECT_FALSE(nodes[1].blocksPointer);
    // Inner's blocksPointer of false doesn't travel up to its parent.
    EXPECT_TRUE(nodes[0].blocksPointer);
    EXPECT_TRUE(nodes[2].interactable && nodes[2].blocksPointer && nodes[2].alpha == 1.0f);
}

TEST_F(LayoutTest, CanvasesSortByOrderThenByArrival) {
    ASSERT_EQ(Load(R"({"name": "Top", "components": [{"type": "Canvas", "sortOrder": 5}]},
                      {"name": "A", "components": [{"type": "Canvas"}], "children": [{"name": "Nested", "components": [{"type": "Canvas", "sortOrder": 9}]}]},
                      {"name": "B", "components": [{"type": "Canvas"}]})"),
              "");
    std::vector<std::string> order;
    // Top is loaded first but has order 5, so it follows A and B, which share the default order
    // and keep their load order. Nested is left out despite its order of 9.
    for (Canvas* c : Canvas::Sorted()) order.push_back(c->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "Top"})) << "a nested canvas draws with its root";
}

TEST_F(LayoutTest, BadFieldsAreRefusedByName) {
    struct Case {
        const char* component;
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "Canvas", "match": 1.5})", "field 'Canvas.match'"},
        {R"({"type": "Canvas", "referenceResolution": [0, 720]})", "field 'Canvas.referenceResolution'"},
        {R"({"type": "CanvasGroup", "alpha": -0.1})", "field 'CanvasGroup.alpha'"},
        {R"({"type": "RectTransform", "pivot": "middle"})", "field 'RectTransform.pivot'"},
        {R"({"type": "RectTransform", "size": [1, 2]})", "unknown field 'RectTransform.size'"},
        {R"({"type": "Text", "minFontSize": 0})", "field 'Text.minFontSize'"},
        {R"({"type": "Toggle", "isOn": "yes"})", "field 'Toggle.isOn'"},
        {R"({"type": "Toggle", "graphic": "/Nowhere"})", "field 'Toggle.graphic'"},
        {R"({"type": "ToggleGroup", "allowSwitchOff": 1})", "field 'ToggleGroup.allowSwitchOff'"},
        {R"({"type": "ScrollRect", "decelerationRate": 2})", "field 'ScrollRect.decelerationRate'"},
        {R"({"type": "ScrollRect", "elasticity": -1})", "field 'ScrollRect.elasticity'"},
        {R"({"type": "ScrollRect", "content": "/W"})", "field 'ScrollRect.content'"},
        {R"({"type": "Navigation", "mode": "Sideways"})", "field 'Navigation.mode'"},
        {R"({"type": "Mask", "soft": true})", "unknown field 'Mask.soft'"},
    };
    for (const Case& c : cases) {
        // Each case is the sole component of an object named W, so "/W" in the ScrollRect case
        // points back at the object being loaded.
        std::string err = Load(std::string(R"({"name": "W", "components": [)") + c.component + "]}");
        EXPECT_NE(err.find(c.error), std::string::npos) << c.component << " gave: " << err;
        // A position of 0 means the message begins with the source name that Load passed in.
        EXPECT_EQ(err.find("ui.json"), 0u) << err;
        EXPECT_EQ(h.engine().Find("/W"), nullptr) << "nothing half-loaded";
    }
}

}  // namespace
}  // namespace sky

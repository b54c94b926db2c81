/*
 * Builds screens from nested JSON helpers, runs one frame with a UiSystem attached, and checks
 * which controls ScreenView::Controls reports as pressable. Look does the loading, the frame and
 * the query in that order, so the query sees a screen the engine has already processed. The string
 * helpers compose from the inside out: labels and boxes go into buttons, buttons into screens, and
 * screens into canvases.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Harness.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/Canvas.h"
#include "ui/RegisterUiTypes.h"
#include "ui/ScreenView.h"
#include "ui/UiSystem.h"

namespace sky {
namespace {

class ScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes(h.engine().types());
        h.engine().AddSystem(&ui);
    }
    // The engine was given a pointer to a fixture member, so it must be dropped before that member
    // is destroyed.
    void TearDown() override { h.engine().RemoveSystem(&ui); }
    std::vector<ScreenView::Control> Look(const std::string& objects) {
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros can't be used in a
        // function that returns a value.
        EXPECT_TRUE(h.LoadScene(R"({"name": "T", "objects": [)" + objects + "]}"));
        h.Frames(1);
        return ScreenView::Controls({1280.0f, 720.0f});
    }

    // Declared ahead of ui, which is constructed from it, and so also destroyed after it.
    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    test::Harness h;
    UiSystem ui{fonts};
};

// A box in canvas units (one unit a pixel at 1280 x 720) from its lower-left corner.
std::string Box(const std::string& name, int x, int y, int w, int hgt, const std::string& extra = R"(, {"type": "Image"})",
                const std::string& children = "") {
    // With anchors and pivot at zero, x and y run from the parent's lower-left corner to the box's
    // own. The extra text follows the RectTransform in the components array, so it must start with
    // a comma; children is a comma-separated list without one in front.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [)" + std::to_string(x) + "," + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + "," +
           std::to_string(hgt) + "]}" + extra + R"(], "children": [)" + children + "]}";
}
std::string Button(const std::string& name, int x, int y, const std::string& more = "", const std::string& children = "") {
    return Box(name, x, y, 100, 100, R"(, {"type": "Image"}, {"type": "Button"})" + more, children);
}
// Within this unnamed namespace the function hides the class sky::Canvas.
std::string Canvas(const std::string& name, int order, const std::string& children) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortOrder": )" + std::to_string(order) +
           R"(}], "children": [)" + children + "]}";
}
// The text goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string Label(const std::string& text) {
    return Box("Label", 0, 0, 100, 40, R"(, {"type": "Text", "text": ")" + text + R"(", "raycastTarget": false})");
}

const ScreenView::Control* Named(const std::vector<ScreenView::Control>& all, const std::string& name) {
    // Returns a pointer into the caller's vector, valid while that vector lives unchanged, or null
    // when no control has the name.
    auto it = std::find_if(all.begin(), all.end(), [&](const ScreenView::Control& c) { return c.name == name; });
    return it == all.end() ? nullptr : &*it;
}

TEST_F(ScreenViewTest, ListsWhatAPlayerCanPressFrontToBack) {
    const std::string screen = Box("Main", 0, 0, 1280, 720, "",
        Button("Start", 0, 0, "", Label("Go") + "," + Box("Badge", 60, 60, 20, 20)) + "," +
        Button("Faded", 200, 0, R"(, {"type": "CanvasGroup", "alpha": 0})") + "," +
        Button("Inert", 400, 0, R"(, {"type": "CanvasGroup", "interactable": false})") + "," +
        Box("Off", 600, 0, 100, 100, R"(, {"type": "Image"}, {"type": "Button", "interactable": false})") + "," +
        Box("Glassy", 800, 0, 100, 100, R"(, {"type": "Image", "color": "#ffffff00"}, {"type": "Button"})") + "," +
        Box("View", 0, 300, 300, 100, R"(, {"type": "Image"}, {"type": "Mask"})",
            Button("Near", 250, 0) + "," + Button("Far", 400, 0)) + "," +
        Button("Covered", 600, 300) + "," + Button("Half", 900, 300));
    // Scrim covers x 550 to 950 and y 250 to 450. That takes in the whole of Covered (600 to 700)
    // but just the left half of Half (900 to 1000), and it counts as cover although it is half
    // transparent.
    const std::string popup = Box("Dialog", 0, 0, 1280, 720, "",
        Box("Scrim", 550, 250, 400, 200, R"(, {"type": "Image", "color": "#00000080"})") +
        "," + Button("Yes", 1100, 600, "", Box("Icon", 10, 10, 30, 30)));
    const auto all = Look(Canvas("Screens", 0, screen) + "," + Canvas("Popups", 1, popup));

    std::vector<std::string> names;
    // Popups has the higher order, so its control leads; within Main, later siblings come before
    // earlier ones. The screen part is the object under the canvas, not the canvas itself.
    for (const auto& c : all) names.push_back(c.screen + "/" + c.name);
    // Faded, inert, disabled, invisible, masked away and covered controls are not there.
    EXPECT_EQ(names, (std::vector<std::string>{"Dialog/Yes", "Main/Half", "Main/Near", "Main/Start"}));

    const ScreenView::Control* start = Named(all, "Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->texts, std::vector<std::string>{"Go"});
    EXPECT_TRUE(start->Shows("Badge"));
    // A name has to match in full, not just as a prefix of "Badge".
    EXPECT_FALSE(start->Shows("Bad"));
    // The centre of the button, which Badge, starting at 60, doesn't reach.
    EXPECT_EQ(start->point, glm::vec2(50.0f, 50.0f));

    const ScreenView::Control* near = Named(all, "Near");
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->rect.min, glm::vec2(250.0f, 300.0f));
    // Near spans x 250 to 350 and View's mask ends at 300, which leaves 50. Far starts at 400, so
    // nothing of it remains.
    EXPECT_EQ(near->rect.size, glm::vec2(50.0f, 100.0f)) << "only what the mask lets through";
    EXPECT_TRUE(near->rect.Contains(near->point));

    const ScreenView::Control* half = Named(all, "Half");
    ASSERT_NE(half, nullptr);
    // The uncovered strip of Half runs from 950 to 1000.
    EXPECT_GT(half->point.x, 950.0f) << "pressed beside the scrim, not under it";
    EXPECT_TRUE(Named(all, "Yes")->Shows("Icon"));
}

}  // namespace
}  // namespace sky

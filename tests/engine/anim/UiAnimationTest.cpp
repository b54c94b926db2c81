/*
 * Checks that animation clips drive UI components: rect position, size, scale and rotation,
 * graphic colour and group alpha. Make builds a scene from JSON around the given track text, loads
 * it and leaves the panel and its Animation in the fixture for the test to use. A test then starts
 * clip "a", runs frames through the harness and reads the values back from the components. Bad
 * tracks are checked through the error text that Make returns. The time scale is global state, so
 * the fixture puts it back to 1 after each test.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Harness.h"
#include "anim/Animation.h"
#include "anim/RegisterAnimTypes.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "render/scene/RegisterRenderTypes.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/RegisterUiTypes.h"
#include "ui/Text.h"

namespace sky {
namespace {

// A panel on a canvas, with an image, a group and a label below it, animated by one clip.
class UiAnimationTest : public ::testing::Test {
public:
    void SetUp() override {
        // The scene names its components by type, so the types must be registered before Make
        // loads anything.
        RegisterRenderTypes(h.engine().types());
        RegisterUiTypes(h.engine().types());
        RegisterAnimTypes(h.engine().types());
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // "" or the loader's error; the clip "a" lasts a second.
    std::string Make(const std::string& track, const std::string& animationFields = "") {
        // Both arguments are pasted in as raw JSON. The track becomes the content of the tracks
        // list, while animationFields follows a finished field and so must start with its own
        // comma.
        const std::string text = R"({"name": "T", "objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "CanvasGroup"},
              {"type": "Animation", "playAutomatically": false)" + animationFields +
                                 R"(, "clips": [{"name": "a", "length": 1, "tracks": [)" + track + R"(]}]}],
             "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Hi"}]},
                          {"name": "Bare"}]}]}]})";
        std::string err = h.engine().LoadSceneFromText(text, "ui.json").message();
        // On failure panel and anim keep what they held before, so a test must check the result
        // before it uses them.
        if (!err.empty()) return err;
        // Looked up again after each load, because a test that calls Make in a loop gets new
        // objects each time.
        panel = h.engine().Find("/C/Panel");
        anim = panel->GetComponent<Animation>();
        return {};
    }
    RectTransform& Rect() { return *panel->GetComponent<RectTransform>(); }

    test::Harness h;
    GameObject* panel = nullptr;
    Animation* anim = nullptr;
};

TEST_F(UiAnimationTest, TracksMoveRectsTintGraphicsAndFadeGroups) {
    struct Case {
        std::string track;
        std::function<void(UiAnimationTest&)> check;  // halfway through
    };
    // The clip lasts one second and is sampled at 0.5, so each expected value is the mean of its
    // two keys, such as 0 and 100 giving 50. In the first colour case alpha falls from 1 to 0
    // while the other channels rise from 0 to 1, so all four meet at 0.5.
    const Case cases[] = {
        {R"({"property": "anchoredPosition", "keys": [[0, [0, 0]], [1, [100, -50]]]})",
         [](UiAnimationTest& t) { EXPECT_EQ(t.Rect().anchoredPosition, glm::vec2(50, -25)); }},
        {R"({"property": "sizeDelta", "keys": [[0, [100, 100]], [1, [300, 100]]]})",
         [](UiAnimationTest& t) { EXPECT_EQ(t.Rect().sizeDelta, glm::vec2(200, 100)); }},
        {R"({"property": "rectScale", "keys": [[0, [1, 1]], [1, [2, 0]]]})",
         [](UiAnimationTest& t) { EXPECT_EQ(t.Rect().scale, glm::vec2(1.5f, 0.5f)); }},
        {R"({"property": "rectRotation", "keys": [[0, 0], [1, 720]]})",  // two whole turns, not the short way
         [](UiAnimationTest& t) { EXPECT_FLOAT_EQ(t.Rect().rotation, 360.0f); }},
        {R"({"property": "color", "keys": [[0, "#000000"], [1, "#ffffff00"]]})",
         [](UiAnimationTest& t) { EXPECT_EQ(t.panel->GetComponent<Image>()->color, glm::vec4(0.5f)); }},
        {R"({"path": "Label", "property": "color", "keys": [[0, [1, 0, 0]], [1, [0, 0, 1]]]})",
         [](UiAnimationTest& t) {
             // The track's path is relative to the object that has the Animation. Its colour keys
             // have three numbers, and alpha is expected to be 1.
             EXPECT_EQ(t.h.engine().Find("/C/Panel/Label")->GetComponent<Text>()->color, glm::vec4(0.5f, 0, 0.5f, 1));
         }},
        {R"({"property": "alpha", "keys": [[0, 1], [1, 0]]})",
         [](UiAnimationTest& t) { EXPECT_FLOAT_EQ(t.panel->GetComponent<CanvasGroup>()->alpha, 0.5f); }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Make(c.track), "") << c.track;
        ASSERT_TRUE(anim->Play("a", 0.5f));
        // A frame of zero length applies the clip at the point Play chose without moving it on, so
        // the values can be compared exactly.
        h.Frames(1, 0.0f);
        c.check(*this);
        // The checks don't know which case they belong to, so the first failure stops the loop and
        // prints its track.
        if (HasFailure()) FAIL() << c.track;
    }
}

TEST_F(UiAnimationTest, PlayFromANormalisedTimeJumpsThereEvenWhilePlaying) {
    ASSERT_EQ(Make(R"({"property": "anchoredPosition", "keys": [[0, [0, 0]], [1, [100, 0]]]})"), "");
    ASSERT_TRUE(anim->Play("a", 0.75f));
    h.Frames(1, 0.0f);
    EXPECT_FLOAT_EQ(Rect().anchoredPosition.x, 75.0f);
    // The clip is still at 0.75 here. A second Play has to move it back to 0.25, which gives x =
    // 100 * 0.25 = 25.
    ASSERT_TRUE(anim->Play("a", 0.25f));
    h.Frames(1, 0.0f);
    EXPECT_FLOAT_EQ(Rect().anchoredPosition.x, 25.0f);
    EXPECT_FALSE(anim->Play("b", 0.5f)) << "no such clip";
}

TEST_F(UiAnimationTest, OnUnscaledTimeAClipPlaysThroughAPause) {
    struct Case {
        bool unscaled;
        float timeScale;
        float x;  // after half a second of real time
    };
    // 25 frames of 0.02 s make half a second, so at full speed x is 50. At time scale 0.1 the clip
    // moves on by 0.05 s and x is 5, unless it runs on unscaled time.
    const Case cases[] = {{false, 1.0f, 50}, {false, 0.1f, 5}, {false, 0.0f, 0}, {true, 0.1f, 50}, {true, 0.0f, 50}};
    for (const Case& c : cases) {
        ASSERT_EQ(Make(R"({"property": "anchoredPosition", "keys": [[0, [0, 0]], [1, [100, 0]]]})",
                       c.unscaled ? R"(, "unscaledTime": true)" : ""),
                  "");
        Time::SetTimeScale(c.timeScale);
        ASSERT_TRUE(anim->Play("a"));
        h.Frames(25, 0.02f);
        // The tolerance allows for rounding in the 25 added time steps.
        EXPECT_NEAR(Rect().anchoredPosition.x, c.x, 0.01f) << "unscaled " << c.unscaled << " at time scale " << c.timeScale;
    }
}

TEST_F(UiAnimationTest, UiTracksOnTheWrongObjectOrWithBadKeysFailTheLoad) {
    struct Case {
        std::string track;
        const char* error;
    };
    // The first three cases aim at an object without the component the track needs. The others
    // have an option that doesn't apply, a key of the wrong range or shape, or an unknown
    // property.
    const Case cases[] = {
        {R"({"path": "Bare", "property": "anchoredPosition", "keys": [[0, [0, 0]]]})", "'Bare' has no RectTransform for its anchoredPosition track"},
        {R"({"path": "Label", "property": "alpha", "keys": [[0, 1]]})", "'Label' has no CanvasGroup for an alpha track"},
        {R"({"path": "Bare", "property": "color", "keys": [[0, "#ffffff"]]})", "'Bare' has no MeshRenderer or UI graphic"},
        {R"({"property": "color", "part": 1, "keys": [[0, "#ffffff"]]})", "'part' applies only to a MeshRenderer's colour"},
        {R"({"property": "alpha", "keys": [[0, 2]]})", "'keys' item 0: alpha 2 is not from 0 to 1"},
        {R"({"property": "rectRotation", "keys": [[0, [1, 2]]]})", "'keys' item 0: expected a number"},
        {R"({"property": "sizeDelta", "keys": [[0, [1, 2, 3]]]})", "'keys' item 0:"},
        {R"({"property": "rectSkew", "keys": [[0, 1]]})", "is not one of position, rotation, scale, color, anchoredPosition"},
    };
    for (const Case& c : cases) {
        std::string err = Make(c.track);
        // Find must return 0, so the message has to begin with this text. It names the panel that
        // owns the Animation even when the track points at a child; the child's name comes later
        // in the message.
        EXPECT_EQ(err.find("ui.json: object 'C/Panel': field 'Animation.clips'"), 0u) << err;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.track << " gave: " << err;
        EXPECT_EQ(h.engine().Find("/C"), nullptr) << "nothing half-loaded";
    }
    // The number 1 is not accepted for a true or false field.
    EXPECT_NE(Make("", R"(, "unscaledTime": 1)").find("field 'Animation.unscaledTime'"), std::string::npos);
}

}  // namespace
}  // namespace sky

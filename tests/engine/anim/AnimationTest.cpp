/*
 * Checks how Animation samples, advances, wraps and blends clips by reading the transforms and
 * colours it leaves on the objects. Most tests build the figure with the fixture's Make and then
 * run frames of a fixed length, so the expected values follow from the keys. The slide clip covers
 * 10 units in a second, which makes x ten times the clip's time in seconds. The hold clips stay at
 * one x, so during a fade x shows the blend weights directly.
 */
#include "AnimFixture.h"

#include <glm/gtx/vector_angle.hpp>

#include "core/Euler.h"
#include "render/scene/MeshRenderer.h"

namespace sky::test {
namespace {

// Every property, on the figure and on a descendant, keyed at 0, 1 and 2 seconds.
const char* kPoseClip = R"({"type": "Animation", "clip": "pose", "playAutomatically": false, "clips": [{"name": "pose", "tracks": [
    {"property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]], [2, [10, 20, 0]]]},
    {"path": "Body/LegL", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [90, 0, 0]], [2, [90, 0, 0]]]},
    {"path": "Body", "property": "scale", "keys": [[0, [1, 1, 1]], [2, [3, 1, 1]]]},
    {"property": "color", "part": 1, "keys": [[0, "#ff0000"], [2, [0, 0, 1]]]}]}]})";

TEST_F(AnimTest, SamplesKeysAndInterpolatesBetweenThem) {
    ASSERT_EQ(Make(kPoseClip), "");
    GameObject* leg = figure->Find("Body/LegL");
    GameObject* body = figure->Find("Body");
    // Held by reference, so the loop sees the colour that each sample writes into the renderer.
    auto& part = figure->GetComponent<MeshRenderer>()->parts[1];
    struct Case {
        float time;
        glm::vec3 position;
        float legPitch;
        float bodyScaleX;
        Color color;
    };
    // Each track is interpolated between its own keys. At 1.25 the position is a quarter into its
    // second segment, so y is 20 * 0.25 = 5; the leg rests between two equal keys at 90; the
    // body's scale has a single two-second segment, giving 1 + 2 * 1.25 / 2 = 2.25.
    const Case cases[] = {
        {0.0f, {0, 0, 0}, 0, 1.0f, {1, 0, 0, 1}},
        {0.25f, {2.5f, 0, 0}, 22.5f, 1.25f, {0.875f, 0, 0.125f, 1}},
        {0.5f, {5, 0, 0}, 45, 1.5f, {0.75f, 0, 0.25f, 1}},
        {1.0f, {10, 0, 0}, 90, 2.0f, {0.5f, 0, 0.5f, 1}},
        {1.25f, {10, 5, 0}, 90, 2.25f, {0.375f, 0, 0.625f, 1}},
        {2.0f, {10, 20, 0}, 90, 3.0f, {0, 0, 1, 1}},
    };
    ASSERT_TRUE(anim->Play("pose"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // The clip lasts 2 seconds, up to its last key, so 0.25 becomes 0.125. The last case lands
        // on exactly 1 and must give the last key, not wrap to the first.
        anim->SetNormalizedTime("pose", c.time / 2.0f);
        // Applies the pose at once. No frame runs, so the time stays exactly where it was set.
        anim->Sample();
        EXPECT_NEAR(glm::distance(figure->localPosition(), c.position), 0.0f, 1e-4f);
        // Slerp turns at an even rate: halfway between 0 and 90 degrees is 45.
        EXPECT_NEAR(glm::degrees(glm::angle(leg->localRotation())), c.legPitch, 1e-2f);
        // The angle alone has no sign and does not tell the axis, so the turned forward vector is
        // compared as well.
        EXPECT_NEAR(glm::distance(leg->localRotation() * glm::vec3(0, 0, 1),
                                  QuatFromEuler({c.legPitch, 0, 0}) * glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
        EXPECT_NEAR(body->localScale().x, c.bodyScaleX, 1e-4f);
        EXPECT_NEAR(glm::distance(part.color, c.color), 0.0f, 1e-4f);
    }
    EXPECT_EQ(body->localPosition(), glm::vec3(0, 1, 0)) << "a property no track names is left alone";
}

TEST_F(AnimTest, PlayAutomaticallyStartsTheDefaultClipAndTimeAdvancesWithFrames) {
    ASSERT_EQ(Make(R"({"type": "Animation", "clip": "slide", "clips": [)" + SlideClip("slide", "Once") + "]}"), "");
    EXPECT_TRUE(anim->IsPlaying("slide"));
    Run(0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_NEAR(anim->NormalizedTime("slide"), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(anim->Length("slide"), 1.0f) << "the length defaults to the last key";

    // Make points figure and anim at a second figure; the first one stays in the scene but is no
    // longer looked at.
    ASSERT_EQ(Make(R"({"type": "Animation", "clip": "slide", "playAutomatically": false, "clips": [)" + SlideClip("slide", "Once") + "]}"), "");
    Run(0.5f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(AnimTest, LoopWrapsAroundAndOnceHoldsItsLastKey) {
    ASSERT_EQ(Make(R"({"type": "Animation", "playAutomatically": false, "clips": [)" + SlideClip("loop", "Loop") + "," +
                   SlideClip("once", "Once") + "]}"),
              "");
    anim->Play("loop");
    // 1.25 seconds into a one-second loop is 0.25 into its second round, so x is 2.5.
    Run(1.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    EXPECT_NEAR(anim->NormalizedTime("loop"), 0.25f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("loop"));

    anim->Play("once");
    EXPECT_FALSE(anim->IsPlaying("loop")) << "Play stops the other clips";
    // Runs half a second past the end, where x must stay on the last key instead of starting over.
    Run(1.5f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(anim->IsPlaying("once"));
    EXPECT_FLOAT_EQ(anim->NormalizedTime("once"), 1.0f);
    // Once it has ended the clip lets go: the object is the game's to move again.
    figure->SetLocalPosition({3, 0, 0});
    // If the clip still wrote its held end, x would be back at 10.
    Run(0.2f);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    // Playing it again starts over.
    anim->Play("once");
    // The keys are absolute positions, so 0.2 seconds gives 2, not 2 on top of the 3 set above.
    Run(0.2f);
    EXPECT_NEAR(X(), 2.0f, 1e-3f);
}

TEST_F(AnimTest, PlayingAClipThatIsPlayingDoesNotRestartIt) {
    ASSERT_EQ(Make(R"({"type": "Animation", "clip": "slide", "clips": [)" + SlideClip("slide", "Loop") + "]}"), "");
    Run(0.5f);
    // A restart would leave x at 1 after the next 0.1 seconds; carrying on from 0.5 gives 6.
    anim->Play("slide");
    Run(0.1f);
    EXPECT_NEAR(X(), 6.0f, 1e-3f);
}

TEST_F(AnimTest, SpeedScalesEachClipAndTimeScaleStopsThemAll) {
    ASSERT_EQ(Make(R"({"type": "Animation", "clip": "slide", "clips": [)" + SlideClip("slide", "Loop") + "]}"), "");
    anim->SetSpeed("slide", 2.0f);
    EXPECT_FLOAT_EQ(anim->Speed("slide"), 2.0f);
    // At double speed a quarter of a second moves the clip on by half a second, so x is 5.
    Run(0.25f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);

    anim->SetSpeed(0.0f);  // every clip, as a soldier out of sight is frozen
    Run(0.25f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("slide"));

    // The speed goes back to 1 first, so that only the time scale can be what holds the clip
    // still. The scale is not part of the fixture, so it is put back before the test ends.
    anim->SetSpeed(1.0f);
    Time::SetTimeScale(0.0f);
    Run(0.25f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimTest, CrossFadeBlendsBothClipsThenEndsOnTheTarget) {
    ASSERT_EQ(Make(R"({"type": "Animation", "clip": "left", "clips": [)" + HoldClip("left", 0) + "," + HoldClip("right", 10) + "]}"), "");
    Run(0.1f);
    ASSERT_TRUE(anim->CrossFade("right", 1.0f));
    // Halfway through the fade both weights are 0.5, so x is 0 * 0.5 + 10 * 0.5 = 5. The next 0.6
    // seconds bring the fade to 1.1 and so past its end, where the old clip must be switched off
    // and not just weigh nothing.
    Run(0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_NEAR(anim->State("left")->weight() + anim->State("right")->weight(), 1.0f, 1e-5f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_TRUE(anim->IsPlaying("right"));
    EXPECT_FALSE(anim->IsPlaying("left"));
    EXPECT_FALSE(anim->State("left")->enabled());
}

TEST_F(AnimTest, CrossFadeFromAHeldEndStartsWhereTheObjectIs) {
    // The landing gear: the "out" clip has ended and holds; fading to "in" must not jump.
    ASSERT_EQ(Make(R"({"type": "Animation", "clip": "out", "clips": [)" + SlideClip("out", "Once") + "," + HoldClip("in", 0) + "]}"), "");
    Run(1.2f);
    ASSERT_FALSE(anim->IsPlaying("out"));
    ASSERT_FLOAT_EQ(X(), 10.0f);
    anim->CrossFade("in", 1.0f);
    // One frame takes the fade a tenth of the way: 10 * 0.9 + 0 * 0.1 = 9. If the ended clip no
    // longer counted, x would drop straight to 0.
    h.Frames(1, 0.1f);
    EXPECT_NEAR(X(), 9.0f, 1e-3f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(AnimTest, UnknownClipNamesAreRefusedWithAWarning) {
    ASSERT_EQ(Make(R"({"type": "Animation", "clip": "slide", "clips": [)" + SlideClip("slide", "Loop") + "]}"), "");
    EXPECT_FALSE(anim->Play("jump"));
    EXPECT_FALSE(anim->CrossFade("jump", 0.3f));
    EXPECT_TRUE(h.log().ContainsPart("no clip of that name"));
    // A refused name must leave the clip that is already playing alone.
    EXPECT_TRUE(anim->IsPlaying("slide"));
}

// These clips skip the template loader and its checks, so their paths are resolved against the
// object's children when Play is called. That is why a bad path shows up as a refused Play.
TEST_F(AnimTest, ClipsBuiltInCodeBindOnFirstPlay) {
    GameObject* o = h.engine().CreateObject("Flag");
    h.engine().CreateObject("Cloth", o);
    auto* a = o->AddComponent<Animation>();
    AnimationClip wave{"wave", WrapMode::Loop, 1.0f, {}};
    AnimationTrack track;
    track.path = "Cloth";
    track.property = AnimProperty::Position;
    track.keys = {{0.0f, {0, 0, 0, 0}}, {1.0f, {0, 4, 0, 0}}};
    wave.tracks.push_back(track);
    a->AddClip(wave);
    ASSERT_TRUE(a->Play("wave"));
    // Five frames of 0.1 reach the middle of the one-second clip, so y is half of 4.
    h.Frames(5, 0.1f);
    EXPECT_NEAR(o->Find("Cloth")->localPosition().y, 2.0f, 1e-3f);

    AnimationClip lost = wave;
    lost.name = "lost";
    lost.tracks[0].path = "Pole";
    a->AddClip(lost);
    EXPECT_FALSE(a->Play("lost"));
    EXPECT_TRUE(h.log().ContainsPart("'Pole' resolves to nothing"));
}

}  // namespace
}  // namespace sky::test

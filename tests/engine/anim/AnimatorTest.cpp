/*
 * Checks how the Animator moves between states on integer parameters and clip ends, and how it
 * fades the Animation on the same object. The soldier's clips hold it at x 0, 10 and -10, so its
 * position tells which clip, or which mix, is showing. Tests set parameters and then run frames,
 * because transitions are taken during a frame, at most one in each. State entries are collected
 * through onStateEnter, so a test can check their order as well as the final state.
 */
#include "AnimFixture.h"

#include <vector>

namespace sky::test {
namespace {

// A soldier: idles, runs while "moving" is set, waves once when "wave" goes above 0 and
// then idles again.
std::string Soldier(const std::string& transitions) {
    // The idle state is listed second, so starting in it proves that the "state" field is obeyed.
    // The running state has a clip of another name, while the others share theirs. The wave clip
    // has a single key at 0 and so needs its length spelled out.
    return R"({"type": "Animation", "playAutomatically": false, "clips": [)" + std::string(R"({"name": "idle", "wrap": "Loop", "length": 1,
                "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]]]}]},
            {"name": "run", "wrap": "Loop", "length": 1, "tracks": [{"property": "position", "keys": [[0, [10, 0, 0]]]}]},
            {"name": "wave", "length": 0.5, "tracks": [{"property": "position", "keys": [[0, [-10, 0, 0]]]}]}]},
        {"type": "Animator", "state": "idle", "parameters": {"moving": 0, "wave": 0},
         "states": [{"name": "wave"}, {"name": "idle"}, {"name": "running", "clip": "run"}],
         "transitions": )") + transitions + "}";
}

const char* kTransitions = R"([
    {"from": "idle", "to": "running", "when": "moving == 1", "fade": 0.5},
    {"from": "running", "to": "idle", "when": "moving != 1"},
    {"from": "any", "to": "wave", "when": ["wave > 0", "moving < 1"]},
    {"from": "wave", "to": "idle", "atEnd": true, "fade": 0.2}])";

class AnimatorTest : public AnimTest {
protected:
    void SetUp() override {
        // The base registers the component types, without which Make could not build the soldier.
        AnimTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // soldier.
        ASSERT_EQ(Make(Soldier(kTransitions)), "");
        animator = figure->GetComponent<Animator>();
        animator->onStateEnter = [this](const std::string& s) { entered.push_back(s); };
        // Entering the initial state is reported too. This frame gets it over with, and the clear
        // leaves only what the test itself causes.
        h.Frames(1, kDt);
        entered.clear();
    }
    Animator* animator = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, StartsInTheNamedStatePlayingItsClip) {
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 1.0f);
}

TEST_F(AnimatorTest, IntegerParametersDriveTransitions) {
    struct Step {
        const char* parameter;
        int value;
        const char* state;
    };
    // The steps build on each other, one frame apiece. The last one sets nothing new; it only
    // grants the frame in which wave, still 1 from the third step, can take effect.
    const Step steps[] = {
        {"moving", 2, "idle"},     // == 1 does not hold for 2
        {"moving", 1, "running"},  // ==
        {"wave", 1, "running"},    // "moving < 1" fails, so the any-state transition waits
        {"moving", 0, "idle"},     // != moves back at once...
        {"moving", 0, "wave"},     // ...and the next frame "wave > 0" and "moving < 1" hold
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.parameter) + " = " + std::to_string(s.value));
        ASSERT_TRUE(animator->SetInteger(s.parameter, s.value));
        EXPECT_EQ(animator->GetInteger(s.parameter), s.value);
        h.Frames(1, kDt);
        EXPECT_EQ(animator->currentState(), s.state);
    }
    EXPECT_EQ(entered, (std::vector<std::string>{"running", "idle", "wave"}));
}

TEST_F(AnimatorTest, TransitionsCrossFadeOverTheirDuration) {
    animator->SetInteger("moving", 1);
    h.Frames(1, kDt);  // the transition fires: the fade begins with the next frame
    // Half of the 0.5 second fade puts x midway between 0 and 10; the further 0.3 seconds pass its
    // end.
    Run(0.25f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(anim->State("idle")->enabled());
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotReenterItsTargetAndAtEndWaitsForTheClip) {
    animator->SetInteger("wave", 1);
    h.Frames(1, kDt);
    EXPECT_EQ(animator->currentState(), "wave");
    Run(0.3f);
    EXPECT_EQ(entered, std::vector<std::string>{"wave"}) << "still waving, not re-entered every frame";
    // Left at 1, the parameter would send the soldier from idle back to waving on the next frame.
    animator->SetInteger("wave", 0);
    Run(0.3f);  // the half-second wave has ended
    EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, PlayEntersAStateAtANormalizedTime) {
    // Play changes the state at once, without waiting for a frame, so the normalized time can be
    // compared exactly.
    ASSERT_TRUE(animator->Play("running", 0.5f));
    EXPECT_EQ(animator->currentState(), "running");
    EXPECT_FLOAT_EQ(animator->currentStateNormalizedTime(), 0.5f);
    EXPECT_FALSE(animator->Play("swimming"));
    EXPECT_FALSE(animator->SetInteger("speed", 3));
    EXPECT_TRUE(h.log().ContainsPart("no parameter 'speed'"));
}

}  // namespace
}  // namespace sky::test

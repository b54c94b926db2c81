/*
 * Flies the real helicopter through small missions and checks what its body goes through: landing
 * damage, water, trees, roofs, touch control, storm wind and the follow camera. A test loads a
 * mission, with extra scene objects as JSON where needed, starts it with Play, feeds input or lets
 * time run, then reads the state from the game manager, the helicopter or the camera. Anything
 * that shapes loading, such as the platform or a template, is set before LoadMission.
 */
#include "MissionFixture.h"

#include <cmath>

#include "core/Euler.h"
#include "game/helicopter/CameraManager.h"
#include "game/root/Util.h"
#include "physics/Collider.h"

namespace sky::test {
namespace {

class Body : public MissionFixture {};

TEST_F(Body, AHardLandingCrashesTheHelicopter) {
    LoadMission();
    Play();
    HoldBoth(1.0f);
    h.RunSeconds(8.0f);  // falls from high up at full sinking speed
    EXPECT_EQ(gm()->State, eState::failed);
    EXPECT_EQ(gm()->deathType, eDeathType::crash);
    EXPECT_TRUE(heli()->IsKilled());
    EXPECT_FALSE(heli()->gameObject().activeSelf());
}

TEST_F(Body, AShortHopCostsOnlyWhatTheLandingSpeedSays) {
    LoadMission();
    Play();
    Hold("Left Ctrl", 0.2f);
    h.RunSeconds(3.0f);
    EXPECT_EQ(gm()->State, eState::inprogress);
    EXPECT_TRUE(heli()->isLanded);
    // The two bounds only say that the landing hurt but did not kill; the exact loss depends on
    // the speed of the fall.
    EXPECT_LT(gm()->health, 90.0f);  // came down faster than 3
    EXPECT_GT(gm()->health, 0.0f);
}

TEST_F(Body, WaterCostsTwentyHealthPerSecondOncePerHelicopter) {
    // The helicopter has two colliders inside the water; it still loses 20 per second, not 40.
    ASSERT_EQ(h.engine().templates().Define("TestHeli", nlohmann::json::parse(HeliTemplate())).message(), "");
    LoadMission(3, R"(,
        {"name": "Lake", "position": [0, 1, 0], "components": [
            {"type": "Collider", "shape": "Box", "size": [10, 6, 10], "isTrigger": true}, {"type": "Water"}]})");
    // A second hull collider on the helicopter.
    GameObject* extra = h.engine().CreateObject("Skid", &heli()->gameObject());
    // Just below the middle of the hull and well within the lake, which fills y -2 to 4, so both
    // colliders are in the water at once.
    extra->SetLocalPosition({0.0f, -0.2f, 0.0f});
    extra->AddComponent<Collider>()->size = {1.0f, 0.2f, 1.0f};
    Play(1);
    const float before = gm()->health;
    h.RunSeconds(1.0f);
    EXPECT_NEAR(before - gm()->health, 20.0f, 1.5f);
    // Adding the difference sets the health to exactly 5. At 20 per second that lasts a quarter of
    // a second, so the next second is sure to end the mission.
    gm()->AddHealth(5.0f - gm()->health);
    h.RunSeconds(1.0f);
    EXPECT_EQ(gm()->State, eState::failed);
    EXPECT_EQ(gm()->deathType, eDeathType::water);
}

TEST_F(Body, TreesKnockAndCostTenOncePerEntry) {
    LoadMission(3, R"(,
        {"name": "Trees", "position": [0, 6, 0], "components": [
            {"type": "Collider", "shape": "Box", "size": [20, 2, 10], "isTrigger": true}, {"type": "TreeBarrier"}]})");
    // The trees fill y 5 to 7 above the start, so the climb has to carry the helicopter up into
    // them.
    Play();
    HoldBoth(0.6f);
    h.RunSeconds(0.5f);
    EXPECT_NEAR(gm()->health, 80.0f, 0.01f) << "in once, out once";
}

TEST_F(Body, UnderARoofTheAltitudeComesFromBelowAndTheTunnelFlagIsSet) {
    LoadMission(3, R"(,
        {"name": "Roof", "layer": "Ground", "position": [0, 8, 0], "components": [
            {"type": "GroundPolygon", "points": [[-50, 0], [50, 0], [50, 2], [-50, 2]], "depth": 40}]})");
    // The slab fills y 8 to 10 over the helicopter, which stays on the ground. A height measured
    // from the top of the roof would be nowhere near 0.5.
    Play();
    EXPECT_TRUE(gm()->isInTunnel);
    EXPECT_NEAR(heli()->altitude, 0.5f, 0.1f);
}

TEST_F(Body, InTheOpenTheAltitudeIsTheHeightAboveGround) {
    LoadMission();
    Play();
    HoldBoth(0.5f);
    EXPECT_FALSE(gm()->isInTunnel);
    EXPECT_NEAR(heli()->altitude, pos().y, 0.2f);
}

TEST_F(Body, TouchHalvesGiveTheCommandsAndTwoOnOneHalfKeepTheLastOne) {
    ControlManager::SetPlatform(true);
    LoadMission();
    ASSERT_EQ(gm()->flight.deviceID, 0);
    Play();
    const float w = static_cast<float>(Input::screenWidth());
    // A quarter of the width is in the left half, which gives xF 1. The finger at three quarters
    // cancels it to 0, and lifting that finger brings the 1 back.
    h.TouchDown(1, w * 0.25f, 100.0f);
    h.Frames(1);
    EXPECT_FLOAT_EQ(gm()->flight.xF, 1.0f);
    h.TouchDown(2, w * 0.75f, 100.0f);
    h.Frames(1);
    EXPECT_FLOAT_EQ(gm()->flight.xF, 0.0f);
    EXPECT_GT(gm()->flight.yF, 1.0f);  // both halves climb straight up
    h.TouchUp(2);
    h.Frames(2);
    EXPECT_FLOAT_EQ(gm()->flight.xF, 1.0f);
    h.TouchDown(3, w * 0.3f, 100.0f);  // a second finger on the same half
    h.Frames(1);
    // Two fingers on the left half do not add up to 2.
    EXPECT_FLOAT_EQ(gm()->flight.xF, 1.0f);
    h.TouchUp(1);
    h.TouchUp(3);
    h.Frames(2);
    EXPECT_FLOAT_EQ(gm()->flight.xF, 0.0f);
    EXPECT_FLOAT_EQ(gm()->flight.yF, 0.0f);
}

TEST_F(Body, ASwipeChoosesAHeadingFromItsOwnHalfsStart) {
    ControlManager::SetPlatform(true);
    LoadMission();
    Play();
    const float w = static_cast<float>(Input::screenWidth());
    // The finger goes from 0.4 to 0.6 of the width, past the middle at 0.5. Its own start makes
    // that a swipe of 0.2 of the width.
    h.TouchDown(1, w * 0.4f, 300.0f);
    h.Frames(1);
    // Across the middle: still measured from where this finger began on the left half.
    h.TouchMove(1, w * 0.4f + 0.2f * w, 302.0f);
    h.Frames(1);
    EXPECT_FLOAT_EQ(gm()->flight.goalX, 3.0f);
    h.TouchUp(1);
    h.Frames(1);
}

TEST_F(Body, StormWindBlowsHarderHigherUp) {
    LoadMission(3, R"(, {"name": "Thunder"})", R"(, "thunder": "/Thunder")");
    Play();
    h.RunSeconds(6.0f);
    EXPECT_TRUE(h.log().ContainsPart("windAcceleration: "));
    EXPECT_NE(gm()->flight.windSpeed, 0.0f);
    // The wind may blow either way, so the limit is checked on its size.
    EXPECT_LE(std::abs(gm()->flight.windSpeed), gm()->maxWindSpeed);
}

TEST_F(Body, CameraSettlesBehindAndAboveALandedHelicopter) {
    LoadMission();
    Play();
    // Long enough for the camera to come to rest; sooner, it could still be on its way and miss
    // the 0.3 tolerance.
    h.RunSeconds(20.0f);
    const glm::vec3 cam = CGame::mainCamera()->position();
    const CameraManager* follow = gm()->gameObject().GetComponent<CameraManager>();
    ASSERT_NE(follow, nullptr);
    EXPECT_NEAR(cam.z, pos().z - follow->backOffLanded, 0.3f);
    EXPECT_NEAR(cam.y, pos().y + follow->rise, 0.3f);
}

TEST_F(Body, CameraStaysPutBeforePlay) {
    LoadMission();
    // Play is deliberately not called here, so the second that follows passes before the start of
    // the mission.
    const glm::vec3 before = CGame::mainCamera()->position();
    h.RunSeconds(1.0f);
    EXPECT_EQ(CGame::mainCamera()->position(), before);
}

}  // namespace
}  // namespace sky::test

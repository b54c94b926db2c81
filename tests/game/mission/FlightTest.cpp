/*
 * Flies the test helicopter with simulated keys and real physics steps, then checks its position,
 * roll, heading and the flight values kept by the game manager. Each test loads a mission and most
 * start play, since the controls have no effect before that. Headings are numbers on a circle of
 * four, and the automatic turn changes the goal heading when a flight begins. Tolerances are wide
 * where the result comes out of the simulation.
 */
#include "MissionFixture.h"

#include <cmath>

#include "core/Euler.h"
#include "core/Probes.h"
#include "game/root/Util.h"

namespace sky::test {
namespace {

class Flight : public MissionFixture {};

TEST_F(Flight, WaitsOnThePadUntilTheHangarStartsPlay) {
    LoadMission();
    ASSERT_NE(heli(), nullptr);
    EXPECT_EQ(gm()->State, eState::waitToStart);
    EXPECT_EQ(heli()->Type, HelicopterInfo::eType::Sokol);
    EXPECT_EQ(heli()->gameObject().parent(), &gm()->gameObject());
    // The 90 comes from maxHealth in the helicopter template.
    EXPECT_FLOAT_EQ(gm()->health, 90.0f);
    h.KeyDown("Left Ctrl");
    h.KeyDown("Right Ctrl");
    h.RunSeconds(1.0f);
    EXPECT_LT(pos().y, 0.6f);  // no forces before play
    Play();
    EXPECT_EQ(gm()->State, eState::inprogress);
}

TEST_F(Flight, BothKeysClimbAndLettingGoSinksBackToTheGround) {
    LoadMission();
    Play();
    const float ground = pos().y;
    HoldBoth(1.5f);
    EXPECT_GT(pos().y, ground + 3.0f);
    EXPECT_NEAR(pos().x, 0.0f, 0.5f);  // straight up
    const float top = pos().y;
    h.RunSeconds(0.5f);
    // The climb command fades out within half a second of release rather than stopping with the
    // key.
    EXPECT_LT(gm()->flight.yF, 0.01f);
    h.RunSeconds(5.0f);
    EXPECT_LT(pos().y, top);
    EXPECT_LT(body()->velocity().y, -3.0f);
    // After 5.5 seconds without input it is still in the air, so the speed checked above is a fall
    // and not a rest on the ground.
    EXPECT_FALSE(heli()->isLanded);
    (void)ground;
}

TEST_F(Flight, OneSideRollsAndFliesThatWayThenLevelsOut) {
    struct Case { const char* key; float direction; float xF; };
    // The left key gives a positive xF but flies toward negative x, hence the opposite signs in
    // each case.
    for (const Case c : {Case{"Left Ctrl", -1.0f, 1.0f}, Case{"Right Ctrl", 1.0f, -1.0f}}) {
        SCOPED_TRACE(c.key);
        LoadMission();
        Play();
        h.KeyDown(c.key);
        h.RunSeconds(1.0f);
        EXPECT_FLOAT_EQ(gm()->flight.xF, c.xF);
        const float roll = Util::AngleDiffFromZero(EulerFromQuat(heli()->gameObject().localRotation()).z);
        // Roll has the same sign as xF, so the product is positive for either side and one check
        // serves both.
        EXPECT_GT(roll * c.xF, 5.0f);  // rolled toward the commanded side
        h.RunSeconds(1.0f);
        h.KeyUp(c.key);
        h.Frames(1);
        EXPECT_GT(pos().x * c.direction, 3.0f);
        h.RunSeconds(3.0f);
        const float rollAfter = Util::AngleDiffFromZero(EulerFromQuat(heli()->gameObject().localRotation()).z);
        EXPECT_LT(std::abs(rollAfter), 3.0f);  // self-levelling with amateur control
        // Sideways flight must not drift in depth.
        EXPECT_NEAR(pos().z, 0.0f, 1e-3f);
    }
}

TEST_F(Flight, LiftFadesWithHeightSoTheClimbStopsUnderACeiling) {
    LoadMission();
    Play();
    HoldBoth(4.0f);
    h.KeyDown("Left Ctrl");
    h.KeyDown("Right Ctrl");
    h.RunSeconds(10.0f);
    // Straight up the lift balances gravity where 0.5 L + 10.5 L yForce = g, yForce = (15 / (h + 5))^2.
    const float g = 9.81f, L = 4.0f;
    // With L = 4 this is 15 / sqrt(7.81 / 42) - 5, about 29.8 units.
    const float ceiling = 15.0f / std::sqrt((g - 0.5f * L) / (10.5f * L)) - 5.0f;
    EXPECT_NEAR(pos().y, ceiling, 1.5f);
    EXPECT_NEAR(gm()->flight.yForce, std::pow(15.0f / (pos().y + 5.0f), 2.0f), 1e-3f);
    // A further three seconds tell a settled height from one merely passed on the way up.
    h.RunSeconds(3.0f);
    EXPECT_NEAR(pos().y, ceiling, 1.5f);
}

TEST_F(Flight, YForceFollowsHeight) {
    LoadMission();
    Play(1);
    struct Case { float height; float yForce; };
    // The factor is capped at 1 up to height 10, where (15 / 15)^2 is exactly 1. At 20 it is (15 /
    // 25)^2 = 0.36 and at 25 it is (15 / 30)^2 = 0.25.
    for (const Case c : {Case{-3.0f, 1.0f}, Case{0.0f, 1.0f}, Case{10.0f, 1.0f}, Case{20.0f, 0.36f}, Case{25.0f, 0.25f}}) {
        body()->MovePosition({0.0f, c.height, 0.0f});
        h.PhysicsSteps(1);
        EXPECT_NEAR(gm()->flight.yForce, c.yForce, 1e-3f) << c.height;
    }
}

TEST_F(Flight, LandedNeedsNoInputAndRestAndReArmsTheAutoTurn) {
    LoadMission();
    Play();
    EXPECT_TRUE(gm()->landed());
    EXPECT_FLOAT_EQ(gm()->flight.goalX, 2.0f);
    Hold("Right Ctrl", 0.3f);
    EXPECT_FALSE(gm()->landed());
    EXPECT_FLOAT_EQ(gm()->flight.goalX, 3.0f);  // turned toward the flight, to the right
    // takeOff is used up by the first flight, so the heading is not turned again until a landing
    // sets it.
    EXPECT_FALSE(gm()->flight.takeOff);
    h.RunSeconds(5.0f);
    ASSERT_TRUE(gm()->landed());
    // The flag is set again during a frame spent landed, so one has to pass before it is read.
    h.Frames(1);
    EXPECT_TRUE(gm()->flight.takeOff);
    Hold("Left Ctrl", 0.3f);
    EXPECT_FLOAT_EQ(gm()->flight.goalX, 1.0f);
    // The turn eases the model's yaw toward the goal heading: 90 degrees for heading 1.
    h.RunSeconds(4.0f);
    EXPECT_NEAR(gm()->flight.X, 1.0f, 0.15f);
    const float yaw = Util::AngleDiffFromZero(EulerFromQuat(heli()->playable->localRotation()).y);
    EXPECT_NEAR(yaw, 90.0f, 15.0f);
}

TEST_F(Flight, AutoTurnCanBeSwitchedOff) {
    LoadMission();
    Play();
    gm()->SetAutoTurn(false);
    Hold("Right Ctrl", 0.3f);
    EXPECT_FLOAT_EQ(gm()->flight.goalX, 2.0f);
}

TEST_F(Flight, HeadingKeysTurnTheShortWay) {
    LoadMission();
    Play();
    HoldBoth(1.0f);  // in the air, so the turn runs
    // Both keys stay down for the rest of the test to keep the helicopter in the air while it
    // turns.
    h.KeyDown("Left Ctrl");
    h.KeyDown("Right Ctrl");
    h.KeyDown("Right Shift");
    h.Frames(1);
    h.KeyUp("Right Shift");
    h.Frames(1);
    EXPECT_FLOAT_EQ(gm()->flight.goalX, 3.0f);
    h.RunSeconds(3.0f);
    EXPECT_NEAR(gm()->flight.X, 3.0f, 0.2f);
    h.KeyDown("Space");
    h.Frames(1);
    h.KeyUp("Space");
    h.Frames(1);
    // From 3 to heading 0 the turn goes on through 4 rather than back through 2 and 1.
    EXPECT_FLOAT_EQ(gm()->flight.goalX, 0.0f);
    // Headings 3 and -1 are the same direction, so X is moved by four to about -1 and rises one
    // step to 0 instead of falling three.
    EXPECT_LT(gm()->flight.X, 0.0f);
    h.Frames(10);
    EXPECT_GT(gm()->flight.X, -1.0f);  // rising from -1 toward 0
    EXPECT_LT(gm()->flight.X, 0.0f);
    h.RunSeconds(3.0f);
    EXPECT_NEAR(gm()->flight.X, 0.0f, 0.25f);
}

TEST_F(Flight, ValidDirectionUndoesOtherHeadings) {
    LoadMission();
    Play();
    gm()->SetValidDirection(3.0f);
    h.KeyDown("Left Shift");
    h.Frames(1);
    h.KeyUp("Left Shift");
    h.Frames(1);
    // Left Shift asks for a heading other than the valid 3, so the goal is still the starting 2
    // and no change is reported.
    EXPECT_FLOAT_EQ(gm()->flight.goalX, 2.0f);
    EXPECT_FALSE(gm()->GetDirectionChanged());
    h.KeyDown("Right Shift");
    h.Frames(1);
    h.KeyUp("Right Shift");
    h.Frames(1);
    EXPECT_FLOAT_EQ(gm()->flight.goalX, 3.0f);
    EXPECT_TRUE(gm()->GetDirectionChanged());
}

TEST_F(Flight, ProbesCarryTheTraceFields) {
    LoadMission();
    Play();
    const nlohmann::json p = Probes::Collect();
    EXPECT_EQ(p["state"], "inprogress");
    // Only the presence of these keys is checked, so renaming or dropping a field breaks this test
    // while a changed value does not.
    for (const char* k : {"type", "x", "y", "z", "vx", "vy", "roll", "yaw", "health", "maxHealth", "isLanded", "altitude", "isKilled"})
        EXPECT_TRUE(p["heli"].contains(k)) << k;
    EXPECT_EQ(p["heli"]["type"], "Sokol");
    for (const char* k : {"xF", "yF", "yForce", "goalX", "X", "landed", "deathType", "elapsedTime", "onHeli", "saved", "destroyed"})
        EXPECT_TRUE(p.contains(k)) << k;
}

}  // namespace
}  // namespace sky::test

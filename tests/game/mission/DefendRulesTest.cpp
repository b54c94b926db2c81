/*
 * Tests the close air support mode, where buildings must outlast a chain of enemy convoys. Health
 * and convoy deaths are set straight on the fakes, and a stepped frame lets the rules notice them.
 * The tests then read the goal on the HUD, the convoy index and the end state.
 */
#include "RulesFixture.h"

namespace sky::test {
namespace {

class DefendRules : public RulesFixture {
protected:
    // Buildings at 60 of 100, two enemy convoys one after the other and a tank.
    void LoadDefence() {
        LoadMode(Mode::CloseAirSupport,
                 Object("Town", "Untagged", R"({"type": "FakeTargets", "health": 60, "fullHealth": 100})") +
                     Enemy("Tank") + Convoy("C1", {}) + Convoy("C2", {}),
                 R"(, "enemiConvoys": ["/C1", "/C2"])");
    }
    FakeTargets* town() { return object("Town")->GetComponent<FakeTargets>(); }
};

TEST_F(DefendRules, TheGoalShowsTheBuildingsHealthAgainstTheirFullHealth) {
    LoadDefence();
    // Before play the maximum is the present health, 60; once play starts it becomes the full
    // health, 100.
    EXPECT_EQ(hud()->goalMax, 60);
    EXPECT_FALSE(object("C1")->activeSelf());
    Play();
    EXPECT_EQ(hud()->goalMax, 100);
    EXPECT_TRUE(object("C1")->activeSelf());
    town()->health = 45.0f;
    h.Frames(1);
    EXPECT_EQ(hud()->goal, 45);
}

TEST_F(DefendRules, OutlastingTheConvoysWinsAtBaseAndLosingTheBuildingsFailsEvenAfterwards) {
    struct Case { bool firstDies, lastDies, buildingsFall; eState end; bool complete; eDeathType death; };
    // The last row is the sharpest: both convoys are gone and the mission is complete, yet
    // buildings at 0 health in the landing frame still give failed, not success.
    for (const Case& c : {Case{false, false, false, eState::inprogress, false, eDeathType::none},
                          Case{true, false, false, eState::inprogress, false, eDeathType::none},  // the next one runs
                          Case{true, true, false, eState::success, true, eDeathType::none},
                          Case{false, false, true, eState::failed, false, eDeathType::FriendlyBuildingsDestroyed},
                          Case{true, true, true, eState::failed, true, eDeathType::FriendlyBuildingsDestroyed}}) {
        SCOPED_TRACE(::testing::Message() << c.firstDies << c.lastDies << c.buildingsFall);
        LoadDefence();
        Play();
        if (c.firstDies) convoy("C1")->alive = false;
        // Each death gets its own frame, because C2 takes over only after the rules have seen C1
        // dead.
        h.Frames(1);
        if (c.lastDies) convoy("C2")->alive = false;
        h.Frames(1);
        if (c.buildingsFall) town()->health = 0.0f;
        // Resting on the base waits out the delay, so a completed mission would end here.
        gm()->InSafeZone(true, h.engine().Find("/Base")->GetComponent<SafeZone>());
        h.Frames(1);
        EXPECT_EQ(gm()->State, c.end);
        EXPECT_EQ(gm()->missionComplete, c.complete);
        EXPECT_EQ(gm()->deathType, c.death);
        // The index moves from 0 to 1 when C1 dies and stays there when C2 dies, as no third
        // convoy follows.
        EXPECT_EQ(gm()->next_EnemyConvoy, c.firstDies ? 1 : 0);
    }
}

TEST_F(DefendRules, EveryEnemyCountsButOnlyAFriendlyLossShowsOnTheGoal) {
    LoadMode(Mode::CloseAirSupport, Enemy("Tank") + Enemy("Ally", false, true, "Player"));
    Play();
    // Read after play starts, so the check holds whatever the goal shows when the scene has no
    // buildings.
    const int shown = hud()->goal;
    gm()->EnemyDestroyed(*enemy("Tank"));
    EXPECT_EQ(gm()->destroyed, 1);
    EXPECT_EQ(hud()->goal, shown);
    gm()->EnemyDestroyed(*enemy("Ally"));
    EXPECT_EQ(gm()->destroyed, 2);
    // The friendly loss shows the whole count, 2, so the tank that was not shown earlier is
    // included.
    EXPECT_EQ(hud()->goal, 2);
}

}  // namespace
}  // namespace sky::test

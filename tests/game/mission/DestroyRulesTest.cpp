/*
 * Tests the search and destroy, precision strike and Test modes with one scene of two tanks and a
 * respawning convoy. Kills are reported by calling EnemyDestroyed, and the tests follow them into
 * the counters, the HUD goal and the end state. Convoys are held until Play, so their handover can
 * be observed only after it.
 */
#include "RulesFixture.h"

namespace sky::test {
namespace {

class DestroyRules : public RulesFixture {
protected:
    // Two tanks in the open, one of them an objective, and a convoy of one hidden member
    // that comes back twice.
    void LoadTargets(Mode mode) {
        LoadMode(mode, Enemy("Must", true) + Enemy("Other") + Enemy("Member", false, false) + Convoy("C1", {"Member"}, 2),
                 R"(, "enemiConvoys": ["/C1"])");
    }
};

TEST_F(DestroyRules, EachModeFindsItsObjectivesAndCountsOnlyThoseOnTheGoal) {
    struct Case { Mode mode; std::size_t enemies; int goalMax; int destroyedByOther; int destroyedByMust; };
    // Search and destroy counts both tanks plus one member for two respawns, 2 + 1 x 2 = 4, and
    // either tank adds to the goal. Precision strike wants only the marked tank, so Other leaves
    // its count at 0.
    for (const Case& c : {Case{Mode::SearchAndDestroy, 4, 4, 1, 2}, Case{Mode::PrecisionStrike, 1, 1, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LoadTargets(c.mode);
        EXPECT_EQ(gm()->enemies ? gm()->enemies->size() : 0u, c.enemies);
        EXPECT_EQ(hud()->goalMax, c.goalMax);
        EXPECT_FALSE(object("C1")->activeSelf());
        Play();
        EXPECT_TRUE(object("C1")->activeSelf());  // the first convoy runs once play starts
        gm()->EnemyDestroyed(*enemy("Other"));
        EXPECT_EQ(gm()->destroyed, c.destroyedByOther);
        gm()->EnemyDestroyed(*enemy("Must"));
        EXPECT_EQ(gm()->destroyed, c.destroyedByMust);
        // This counter takes both kills in either mode, unlike the goal's own count.
        EXPECT_EQ(gm()->destroyedEnemies, 2);
    }
}

TEST_F(DestroyRules, DestroyingEveryObjectiveEndsTheMissionAtBaseAndTestNeverEnds) {
    struct Case { Mode mode; int kills; eState end; };
    // Test takes the debug scene's objectives, so it has enemies to destroy but no soldier goal.
    for (const Case& c : {Case{Mode::SearchAndDestroy, 4, eState::success}, Case{Mode::PrecisionStrike, 1, eState::success},
                          Case{Mode::Test, 4, eState::inprogress}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LoadTargets(c.mode);
        Play();
        // Stops one kill short: three calls for a goal of 4, none for a goal of 1. Reporting the
        // same tank again works because calls are counted, not distinct enemies.
        for (int i = 0; i + 1 < c.kills; ++i) gm()->EnemyDestroyed(*enemy("Must"));
        RestInBase();
        EXPECT_EQ(gm()->State, eState::inprogress);
        gm()->EnemyDestroyed(*enemy("Must"));
        RestInBase();
        EXPECT_EQ(gm()->State, c.end);
    }
}

TEST_F(DestroyRules, ADeadConvoyHandsOverToTheNextButTheLastOneStays) {
    LoadMode(Mode::SearchAndDestroy, Enemy("Tank") + Convoy("C1", {}) + Convoy("C2", {}),
             R"(, "enemiConvoys": ["/C1", "/C2"])");
    Play();
    ASSERT_TRUE(object("C1")->activeSelf());
    EXPECT_FALSE(object("C2")->activeSelf());
    convoy("C1")->alive = false;
    h.Frames(1);
    EXPECT_FALSE(object("C1")->activeSelf());
    EXPECT_TRUE(object("C2")->activeSelf());
    EXPECT_EQ(gm()->next_EnemyConvoy, 1);
    // With no convoy after it, the dead C2 stays active and the index stays at 1 instead of
    // running past the list.
    convoy("C2")->alive = false;
    h.Frames(1);
    EXPECT_TRUE(object("C2")->activeSelf());
    EXPECT_EQ(gm()->next_EnemyConvoy, 1);
}

}  // namespace
}  // namespace sky::test

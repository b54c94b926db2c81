/*
 * Tests the rules shared by missions: when a soldier mission succeeds, that an end state is final,
 * the two-second delayed completion, and how many dogtags appear. Events such as a saved soldier
 * or entering the base are reported by direct calls, while time and landing run through the
 * simulation. User data is static, so a test sets the values it depends on before they are read.
 */
#include "MissionFixture.h"

#include <algorithm>

#include "core/Probes.h"

namespace sky::test {
namespace {

class MissionRules : public MissionFixture {
protected:
    // Mission 1 (scene 3) is a soldier mission; two soldiers wait and a base zone is on the pad.
    void LoadSoldierMission() {
        // Base has no position and so lies at the origin by the pad, while the soldiers stand 20
        // and 30 units away.
        LoadMission(3, R"(,
            {"name": "S1", "tag": "Soldier", "position": [20, 0, 0]},
            {"name": "S2", "tag": "Soldier", "position": [30, 0, 0]},
            {"name": "Base", "tag": "BaseZone", "components": [{"type": "SafeZone"}]})");
    }
    SafeZone* base() { return h.engine().Find("/Base")->GetComponent<SafeZone>(); }
};

TEST_F(MissionRules, SoldierMissionSucceedsOnlyWhenAllAreSavedAndTheHelicopterRestsInTheBase) {
    LoadSoldierMission();
    User::ActLevel = 1;  // mission 1 is the current one, so completing it raises the level
    ASSERT_TRUE(gm()->soldiers.has_value());
    EXPECT_EQ(gm()->soldiers->size(), 2u);
    Play();
    // Reported once and never withdrawn, so from here the zone condition holds and only the
    // soldiers and the landing are open.
    gm()->InSafeZone(true, base());
    gm()->SoldierSaved(*h.engine().Find("/S1"));
    h.Frames(5);
    EXPECT_EQ(gm()->State, eState::inprogress);  // one still waiting
    gm()->SoldierSaved(*h.engine().Find("/S2"));
    h.KeyDown("Left Ctrl");
    h.Frames(1);
    EXPECT_EQ(gm()->State, eState::inprogress);  // a command is not landed
    h.KeyUp("Left Ctrl");
    // Gives the helicopter time to settle after the short tap, since success needs it landed
    // again.
    h.RunSeconds(3.0f);
    ASSERT_EQ(gm()->State, eState::success);
    EXPECT_EQ(gm()->result.rewardStars, 2);  // a time limit of 0 never gives the time star
    EXPECT_EQ(User::ActLevel, 2);
    EXPECT_GT(User::coins, 0);
}

TEST_F(MissionRules, OnlyTheFirstEndStateOfAMissionCounts) {
    LoadSoldierMission();
    User::ActLevel = 1;
    // Ending is accepted only from play, so this call must leave the state as it was.
    gm()->ChangeState(eState::failed);
    EXPECT_EQ(gm()->State, eState::waitToStart);  // not in play yet
    Play();
    gm()->Fail(eDeathType::water);
    // The later success must change neither the state nor the level, which would otherwise rise to
    // 2.
    gm()->ChangeState(eState::success);
    EXPECT_EQ(gm()->State, eState::failed);
    EXPECT_EQ(gm()->result.deathType, eDeathType::water);
    EXPECT_EQ(User::ActLevel, 1);
}

TEST_F(MissionRules, DelayedCompletionTurnsTrueTwoSecondsAfterTheGoal) {
    LoadSoldierMission();
    Play();
    gm()->SoldierSaved(*h.engine().Find("/S1"));
    gm()->SoldierSaved(*h.engine().Find("/S2"));
    // 1.9 seconds is just short of the delay and the next 0.2 carries it to 2.1, just past it.
    h.RunSeconds(1.9f);
    EXPECT_FALSE(gm()->IsMissionCompleted());
    h.RunSeconds(0.2f);
    EXPECT_TRUE(gm()->IsMissionCompleted());
    EXPECT_EQ(gm()->State, eState::inprogress);  // not in the base zone
}

TEST_F(MissionRules, DogtagsShowAtMostFiveMinusTheCollectedOnes) {
    struct Case { std::vector<int> collected; std::size_t shown; };
    // Five minus the distinct places collected: {0, 0, 0} is one place, so 4 are shown. Six
    // collected would give -1, which becomes 0 even though place 6 is still free.
    for (const Case& c : {Case{{}, 5}, Case{{0, 1}, 3}, Case{{0, 0, 0}, 4}, Case{{0, 1, 2, 3, 4, 5}, 0}}) {
        // Set before loading, because the places are chosen while the mission loads.
        User::dogtagData = {DogtagData(1, c.collected)};
        std::string places;
        for (int i = 0; i < 7; ++i) places += R"(,{"name": "P)" + std::to_string(i) + R"("})";
        std::string refs;
        for (int i = 0; i < 7; ++i) refs += std::string(i ? "," : "") + "\"/P" + std::to_string(i) + "\"";
        LoadMission(3, places, R"(, "dogtagPlaces": [)" + refs + "]");
        EXPECT_EQ(gm()->currentDogtagPlaces.size(), c.shown) << c.collected.size();
        int made = 0;
        // Each dogtag is created as a child of its place, so counting children checks the real
        // objects against the chosen list.
        for (int i = 0; i < 7; ++i) made += static_cast<int>(h.engine().Find("/P" + std::to_string(i))->children().size());
        EXPECT_EQ(made, static_cast<int>(c.shown));
        for (int p : gm()->currentDogtagPlaces)
            EXPECT_EQ(std::count(c.collected.begin(), c.collected.end(), p), 0) << "a collected place shows again";
    }
}

}  // namespace
}  // namespace sky::test

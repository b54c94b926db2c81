#include <gtest/gtest.h>

#include "game/profile/MissionSuccess.h"
#include "game/profile/NotificationKeeper.h"
#include "tests/game/profile/ProfileFixture.h"

namespace sky::test {
namespace {

class MissionSuccessTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        LoadStored();
        User::coins = 0;
    }
    // The rule works for any time limit; the shipped table has 0 everywhere.
    static Mission Timed(int level, float reward, float timeLimit) {
        Mission m = *GameSettings::GetMission(level);
        m.RewardComplete = reward;
        m.TimeLimit = timeLimit;
        return m;
    }
};

TEST_F(MissionSuccessTest, FirstCompletionPaysInFullAndARepeatAQuarterRoundedUp) {
    const Mission m = Timed(4, 135, 300);
    User::ActLevel = 10;
    const int starsBefore = User::CollectedStars();

    auto first = MissionSuccess::Apply(m, 200.0f, 0, 0, 0.25f);
    EXPECT_FALSE(first.completedBefore);
    EXPECT_EQ(first.rewardStars, 3);
    EXPECT_EQ(User::GetMissionRewards(4), 7);
    EXPECT_EQ(User::CurrentMissionrewards, 7);
    EXPECT_EQ(User::CollectedStars(), starsBefore + 3);
    EXPECT_EQ(User::initialstars, starsBefore + 3);
    EXPECT_EQ(first.coins, 135);
    EXPECT_EQ(User::coins, 135);
    EXPECT_EQ(first.bestTime, 200.0f);
    EXPECT_EQ(User::nextRateAsk, 3);
    EXPECT_NE(store->GetString("saveData").find("\"MON\":\"135\""), std::string::npos);

    auto again = MissionSuccess::Apply(m, 250.0f, 0, 10, 0.25f);
    EXPECT_TRUE(again.completedBefore);
    EXPECT_EQ(again.coins, 34);  // 33.75 rounded up
    EXPECT_EQ(again.paid, 44);
    EXPECT_EQ(User::coins, 135 + 44);
    EXPECT_EQ(User::CollectedStars(), starsBefore + 3);
    EXPECT_EQ(again.bestTime, 200.0f);
}

TEST_F(MissionSuccessTest, SlowRunAfterAContinueEarnsOnlyTheCompletionBit) {
    const Mission m = Timed(6, 60, 100);
    auto out = MissionSuccess::Apply(m, 150.0f, 1, 0, 0.25f);
    EXPECT_EQ(out.rewardStars, 1);
    EXPECT_EQ(User::GetMissionRewards(6), 1);
    EXPECT_EQ(User::CurrentMissionrewards, 1);

    // The shipped table's time limit of 0 never gives the time bit.
    MissionSuccess::Apply(*GameSettings::GetMission(7), 90.0f, 0, 0, 0.25f);
    EXPECT_EQ(User::GetMissionRewards(7), 5);
}

TEST_F(MissionSuccessTest, CompletingTheCurrentMissionRaisesTheLevel) {
    ASSERT_EQ(User::ActLevel, 2);
    MissionSuccess::Apply(*GameSettings::GetMission(2), 80.0f, 0, 0, 0.25f);
    EXPECT_EQ(User::ActLevel, 3);
    EXPECT_EQ(User::LastLevelPlayed, 3);
    MissionSuccess::Apply(*GameSettings::GetMission(1), 80.0f, 0, 0, 0.25f);
    EXPECT_EQ(User::ActLevel, 3);
    EXPECT_EQ(User::LastLevelPlayed, 3);
}

TEST_F(MissionSuccessTest, TutorialPaysOnlyCollectedCoinsAndRecordsNoStars) {
    User::CurrentMissionrewards = 0;
    auto out = MissionSuccess::Apply(*GameSettings::GetMission(0), 50.0f, 0, 7, 0.25f);
    EXPECT_EQ(out.coins, 0);
    EXPECT_EQ(User::coins, 7);
    EXPECT_EQ(User::GetMissionRewards(0), 0);
    EXPECT_EQ(User::CollectedStars(), 0);
    EXPECT_EQ(User::nextRateAsk, 4);
    EXPECT_EQ(User::GetMissionTime(0), 50.0f);
}

TEST_F(MissionSuccessTest, DebugMissionPaysButTouchesNoList) {
    const Mission debug = GameSettings::GetMissionByApplevel(eApplicationLevel::missionDEBUG);
    auto out = MissionSuccess::Apply(debug, 30.0f, 0, 0, 0.25f);
    EXPECT_EQ(out.coins, 80);
    EXPECT_EQ(out.bestTime, 0.0f);
    EXPECT_EQ(User::CollectedStars(), 0);
    EXPECT_EQ(User::Missionrewards.size(), 39u);
}

TEST_F(ProfileTest, NotificationKeeperCountsStartsAndNotesTheWish) {
    NotificationKeeper::OnStart();
    NotificationKeeper::OnStart();
    EXPECT_EQ(NotificationKeeper::notifasktimes(), 2);
    EXPECT_EQ(User::rateasktimes(), 2);
    EXPECT_FALSE(NotificationKeeper::NotedWish());
    NotificationKeeper::SetUserWantsNotif(true);
    EXPECT_EQ(store->GetInt("UserWantsNotif"), 1);
    NotificationKeeper::InitNotification();
    EXPECT_TRUE(NotificationKeeper::NotedWish());
}

}  // namespace
}  // namespace sky::test

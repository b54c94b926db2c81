/*
 * Checks what a won mission does to the profile. MissionSuccess::Apply gets the mission, the run
 * time, the number of continues, the coins collected and the share paid on a repeat; it updates
 * the static User fields, saves, and returns the amounts. Stars are kept per level as bits: 1 for
 * completion, 2 for a run within the time limit, 4 for a run without a continue, so 7 means three
 * stars. The tests read User, the returned values and the stored document.
 */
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
        // A copy is changed, so the shared mission table stays as it was for the other tests.
        Mission m = *GameSettings::GetMission(level);
        m.RewardComplete = reward;
        m.TimeLimit = timeLimit;
        return m;
    }
};

// Passes everything to a store in memory and keeps the save document as each flush made it durable.
class FlushRecorder final : public KeyValueStore {
public:
    std::string GetString(std::string_view k, std::string_view f) const override { return inner_->GetString(k, f); }
    std::int64_t GetInt(std::string_view k, std::int64_t f) const override { return inner_->GetInt(k, f); }
    float GetFloat(std::string_view k, float f) const override { return inner_->GetFloat(k, f); }
    void SetString(std::string_view k, std::string_view v) override { inner_->SetString(k, v); }
    void SetInt(std::string_view k, std::int64_t v) override { inner_->SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { inner_->SetFloat(k, v); }
    bool Has(std::string_view k) const override { return inner_->Has(k); }
    void Delete(std::string_view k) override { inner_->Delete(k); }
    void DeleteAll() override { inner_->DeleteAll(); }
    bool Flush() override {
        // The document is taken at the moment a flush is asked for, so the number of entries is
        // also the number of flushes.
        flushed.push_back(inner_->GetString("saveData"));
        return inner_->Flush();
    }
    bool LastFlushFailed() const override { return false; }
    std::string LastFlushError() const override { return {}; }
    std::optional<std::string> UnreadableValue(std::string_view k) const override { return inner_->UnreadableValue(k); }
    std::vector<std::string> Keys(std::string_view p) const override { return inner_->Keys(p); }
    std::filesystem::path File() const override { return {}; }

    std::vector<std::string> flushed;

private:
    std::unique_ptr<KeyValueStore> inner_ = KeyValueStore::InMemory();
};

TEST_F(MissionSuccessTest, OneDurableSaveHoldsTheCompletionAndTheReward) {
    FlushRecorder recorder;
    User::SetStore(&recorder);
    User::ActLevel = 5;
    User::coins = 40;
    // 40 coins plus the reward of 135 make MON 175. Level 5 was the current one, so AL becomes 6.
    // A time of 95.5 within 300 and no continue give 7 in the sixth place of MR, whose places
    // start at level 0.
    MissionSuccess::Apply(Timed(5, 135, 300), 95.5f, 0, 0, 0.25f);
    // Exactly one flush: were completion and reward saved separately, a stop between the two could
    // leave one without the other.
    ASSERT_EQ(recorder.flushed.size(), 1u);
    const std::string& doc = recorder.flushed[0];
    for (const char* part : {R"("MON":"175")", R"("AL":"6")", R"("nextrate":"3")", R"("LLP":"6")",
                             R"("MR":["0", "0", "0", "0", "0", "7")", "\"95.5\""})
        EXPECT_NE(doc.find(part), std::string::npos) << part << "\n" << doc;
    // The recorder is a local, so User must be pointed back at the fixture's store before it goes
    // out of scope.
    User::SetStore(store.get());
}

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

    // The 10 collected coins come on top of the reduced reward, 34 + 10 = 44. A time of 250 is
    // within the limit but slower than 200, so the best time stays, and no star is counted twice.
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
    // 150 is over the limit of 100 and one continue was used, so bits 2 and 4 are both missing.
    auto out = MissionSuccess::Apply(m, 150.0f, 1, 0, 0.25f);
    EXPECT_EQ(out.rewardStars, 1);
    EXPECT_EQ(User::GetMissionRewards(6), 1);
    EXPECT_EQ(User::CurrentMissionrewards, 1);

    // The shipped table's time limit of 0 never gives the time bit.
    MissionSuccess::Apply(*GameSettings::GetMission(7), 90.0f, 0, 0, 0.25f);
    // Bit 1 for completion plus bit 4 for no continue.
    EXPECT_EQ(User::GetMissionRewards(7), 5);
}

TEST_F(MissionSuccessTest, CompletingTheCurrentMissionRaisesTheLevel) {
    ASSERT_EQ(User::ActLevel, 2);
    MissionSuccess::Apply(*GameSettings::GetMission(2), 80.0f, 0, 0, 0.25f);
    EXPECT_EQ(User::ActLevel, 3);
    EXPECT_EQ(User::LastLevelPlayed, 3);
    // Mission 1 lies below the current level 3, so winning it must not move the level.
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
    // The full wins tested above bring this count to 3; the tutorial leaves it at 4.
    EXPECT_EQ(User::nextRateAsk, 4);
    EXPECT_EQ(User::GetMissionTime(0), 50.0f);
}

TEST_F(MissionSuccessTest, DebugMissionPaysButTouchesNoList) {
    const Mission debug = GameSettings::GetMissionByApplevel(eApplicationLevel::missionDEBUG);
    auto out = MissionSuccess::Apply(debug, 30.0f, 0, 0, 0.25f);
    EXPECT_EQ(out.coins, 80);
    EXPECT_EQ(out.bestTime, 0.0f);
    EXPECT_EQ(User::CollectedStars(), 0);
    // The debug mission has no place in the per-level lists, so winning it must not make them
    // grow.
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

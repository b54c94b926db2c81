/*
 * Checks the player's progress held in the static User state, from coins and fuel to unlocks,
 * mission times, stars and dogtags. Each test starts from a freshly loaded document, changes User
 * through its own calls, then reads back the static fields or the text kept under "saveData". Time
 * moves only when a test changes `now`, so an hour of refuelling takes no real waiting. Several
 * tests look at the saved text as well, because a change must reach the store and a refused change
 * must not.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/profile/LifeRegeneration.h"
#include "tests/game/profile/ProfileFixture.h"

namespace sky::test {
namespace {

using Heli = HelicopterInfo::eType;
using Weapon = WeaponInfo::eType;

class ProgressionTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        LoadStored();
    }
    // Whether the stored document changed since the last call.
    bool SavedSinceLastLook() {
        // The whole text is compared, so a save that writes the same values again counts as no
        // change.
        const std::string doc = store->GetString("saveData");
        const bool changed = doc != lastDoc_;
        lastDoc_ = doc;
        return changed;
    }

private:
    // Starts empty, so the first call reports a change for a stored document. Tests call once and
    // drop the result to set the baseline.
    std::string lastDoc_;
};

TEST_F(ProgressionTest, Coins) {
    // The exact balance may be spent: 1000 - 1000 leaves 0. With 999 the purchase is refused whole
    // and nothing is deducted.
    User::coins = 1000;
    EXPECT_TRUE(User::SpendCoins(1000));
    EXPECT_EQ(User::coins, 0);
    User::coins = 999;
    EXPECT_FALSE(User::SpendCoins(1000));
    EXPECT_EQ(User::coins, 999);
    // A negative price is refused, since subtracting -5 would add coins.
    EXPECT_FALSE(User::SpendCoins(-5));
    EXPECT_EQ(User::coins, 999);

    // 999 + 135 = 1134, and the save holds the number as a quoted string.
    User::RegisterCoin(135);
    EXPECT_EQ(User::coins, 1134);
    EXPECT_NE(store->GetString("saveData").find("\"MON\":\"1134\""), std::string::npos);
    // One below the 32-bit maximum plus 5000 would overflow, so the sum has to stop at INT32_MAX.
    User::coins = INT32_MAX - 1;
    User::RegisterCoin(5000);
    EXPECT_EQ(User::coins, INT32_MAX);
}

TEST_F(ProgressionTest, LifesSetter) {
    ASSERT_EQ(User::Lifes(), 10);
    {
        LogCapture log;
        User::SetLifes(9);
        EXPECT_TRUE(log.Contains("new lifes: 9"));
    }
    // Going from 10 to 9 leaves the full tank and sets the next due date one hour ahead.
    EXPECT_EQ(User::NextLifeDate, now + 3600s);

    now += 10min;
    User::SetLifes(8);
    EXPECT_EQ(User::NextLifeDate, now - 10min + 3600s);  // only leaving a full tank starts the clock

    User::SetLifes(5);
    {
        LogCapture log;
        // A negative count is refused before anything is logged or stored, so 5 remains.
        User::SetLifes(-1);
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_EQ(User::Lifes(), 5);

    // A negative value from a full tank is ignored before it could start the clock.
    User::SetLifes(10);
    const DateTime before = User::NextLifeDate;
    now += 1h;
    User::SetLifes(-1);
    EXPECT_EQ(User::Lifes(), 10);
    EXPECT_EQ(User::NextLifeDate, before);

    // Values above the tank size are cut to 10.
    User::SetLifes(25);
    EXPECT_EQ(User::Lifes(), 10);
}

TEST_F(ProgressionTest, FuelComesBackOneUnitPerDueTime) {
    LifeRegeneration clock;
    // A drop of three units in one step still sets a single due date, one hour ahead.
    User::SetLifes(7);
    const DateTime firstDue = User::NextLifeDate;
    clock.Start();
    EXPECT_FLOAT_EQ(clock.Counter, 3600.0f);

    // Counter holds the seconds left until the due date, here 1, and nothing is added early.
    now = firstDue - 1s;
    clock.Tick();
    EXPECT_EQ(User::Lifes(), 7);
    EXPECT_FLOAT_EQ(clock.Counter, 1.0f);

    // The due moment itself counts: a unit is added when `now` equals the date, and the date moves
    // on by one hour.
    now = firstDue;
    clock.Tick();
    EXPECT_EQ(User::Lifes(), 8);
    EXPECT_EQ(User::NextLifeDate, firstDue + 3600s);

    // After a long absence one unit comes back per frame until the tank is full.
    now = firstDue + 10h;
    clock.Tick();
    EXPECT_EQ(User::Lifes(), 9);
    const DateTime lastDue = User::NextLifeDate;
    // `now` has not moved since the last Tick, so the date must still lie in the past for this one
    // to add a unit. A date restarted from the current time would hold the tank at 9.
    clock.Tick();
    EXPECT_EQ(User::Lifes(), 10);
    EXPECT_EQ(User::NextLifeDate, lastDue);  // from 9 to 10 the date stays
    EXPECT_FLOAT_EQ(clock.Counter, 0.0f);
    clock.Tick();
    EXPECT_EQ(User::Lifes(), 10);
}

TEST_F(ProgressionTest, OwnershipAndUnlocks) {
    // The second purchase adds no duplicate: the list holds the helicopter owned from the start
    // and one new entry.
    User::BuyHelicopter(Heli::Hind);
    User::BuyHelicopter(Heli::Hind);
    EXPECT_EQ(User::OwnedHelicopters(), (std::vector<int>{1, 9}));
    {
        LogCapture log;
        User::BuyWeapon(Weapon::Rocket);
        // Buying an owned weapon again is silent, so exactly one line is logged.
        User::BuyWeapon(Weapon::Rocket);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Weapon bought: Rocket"});
    }
    EXPECT_TRUE(User::isWeaponOwned(Weapon::Rocket));
    EXPECT_FALSE(User::isWeaponOwned(Weapon::TOW));

    // Unlocks follow ActLevel: at 4 the Cobra is open and the NH90 is not, and at 5 the NH90 opens
    // too.
    User::ActLevel = 4;
    EXPECT_TRUE(User::IsHelicopterUnlocked(Heli::Cobra));
    EXPECT_FALSE(User::IsHelicopterUnlocked(Heli::NH90));
    EXPECT_FALSE(User::IsHelicopterUnlocked(Heli::Moonpod));
    EXPECT_TRUE(User::IsWeaponUnlocked(Weapon::M60));
    EXPECT_FALSE(User::IsWeaponUnlocked(Weapon::Minigun));
    User::ActLevel = 5;
    EXPECT_TRUE(User::IsHelicopterUnlocked(Heli::NH90));
    // The level is passed in here, so ActLevel, still 5, plays no part. TOW opens at exactly 19.
    EXPECT_TRUE(User::IsWeaponUnlockedOnLevel(Weapon::TOW, 19));
    EXPECT_FALSE(User::IsWeaponUnlockedOnLevel(Weapon::TOW, 18));

    EXPECT_TRUE(User::IsMissionUnlocked(5));
    EXPECT_FALSE(User::IsMissionUnlocked(6));
    // Having reached level 35 is not enough; the check turns true at 36.
    User::ActLevel = 35;
    EXPECT_FALSE(User::IsAllMissionCompleted());
    User::ActLevel = 36;
    EXPECT_TRUE(User::IsAllMissionCompleted());
}

TEST_F(ProgressionTest, BestTimeOnlyImprovesAndIsSaved) {
    SavedSinceLastLook();
    User::CompleteMission(3, 100.0f);
    EXPECT_EQ(User::GetMissionTime(3), 100.0f);
    EXPECT_TRUE(SavedSinceLastLook());
    // An equal time is no improvement either, so neither value may change the record or the saved
    // text.
    for (float slower : {100.0f, 120.0f}) {
        User::CompleteMission(3, slower);
        EXPECT_EQ(User::GetMissionTime(3), 100.0f);
        EXPECT_FALSE(SavedSinceLastLook());
    }
    User::CompleteMission(3, 99.5f);
    EXPECT_EQ(User::GetMissionTime(3), 99.5f);
    User::MissionTimes[4] = 0.0f;  // a stored zero counts as no time
    User::CompleteMission(4, 300.0f);
    EXPECT_EQ(User::GetMissionTime(4), 300.0f);
    // Comparisons with NaN are false, so a test written the wrong way round would let it replace
    // the record.
    User::CompleteMission(4, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(User::GetMissionTime(4), 300.0f);
}

TEST_F(ProgressionTest, LevelsOutsideTheListsAreIgnored) {
    // The lists hold 39 levels, 0 to 38, so 39 is the first index past the end. Neither reading
    // nor writing may grow them.
    for (int level : {99, -1, 39, 1000}) {
        SCOPED_TRACE(level);
        User::CompleteMission(level, 10.0f);
        User::AddMissionRewards(level, 7);
        User::SetAllCheckpoints(level, true);
        EXPECT_EQ(User::GetMissionTime(level), 0.0f);
        EXPECT_EQ(User::GetMissionRewards(level), 0);
        EXPECT_FALSE(User::GetAllCheckpoints(level));
    }
    EXPECT_EQ(User::MissionTimes.size(), 39u);
    EXPECT_EQ(User::CollectedStars(), 0);
}

TEST_F(ProgressionTest, StarsCountThreeBitsPerMission) {
    // Rewards are bit flags joined by OR: 1 and 4 give mask 5, which has two bits set. Mission 2
    // has all three, so the total is 2 + 3 = 5 stars. The two fives below mean different things, a
    // mask and a count.
    User::AddMissionRewards(1, 1);
    User::AddMissionRewards(1, 4);
    User::AddMissionRewards(2, 7);
    EXPECT_EQ(User::GetMissionRewards(1), 5);
    EXPECT_EQ(User::CollectedStars(), 5);
    User::initialstars = 2;
    User::CheckStarAchi();
    EXPECT_EQ(User::initialstars, 5);
    // The remembered star count only rises: 5 replaces 2, but 9 is kept when just 5 are collected.
    User::initialstars = 9;
    User::CheckStarAchi();
    EXPECT_EQ(User::initialstars, 9);
}

TEST_F(ProgressionTest, Dogtags) {
    SavedSinceLastLook();
    User::RegisterDogtag(5, 2);
    EXPECT_TRUE(SavedSinceLastLook());
    User::RegisterDogtag(5, 2);
    EXPECT_EQ(User::GetFoundDogtags(5), 1);
    // Places keep the order in which they were found, so 2 stays in front. Place 6 comes when five
    // are already held.
    for (int place : {0, 1, 3, 4, 6}) User::RegisterDogtag(5, place);
    EXPECT_EQ(User::dogtagData.back().places, (std::vector<int>{2, 0, 1, 3, 4}));  // a sixth place is ignored
    EXPECT_NE(store->GetString("saveData").find("\"DTD\":[\"5,2,0,1,3,4\"]"), std::string::npos);

    User::RegisterDogtag(0, 1);  // tutorial tags do not count in the total
    User::RegisterDogtag(7, 0);
    // Five tags from level 5 and one from level 7 make 6; level 0 adds nothing.
    EXPECT_EQ(User::GetAllFoundDogtags(), 6);
    EXPECT_EQ(User::GetFoundDogtags(8), 0);

    // With two records of one level, finding adds to the last, counting reads the first.
    User::dogtagData = {DogtagData(3, {1}), DogtagData(3, {})};
    // The first record keeps its one place and the second gains place 2. Adding both records up
    // would give 2 instead of 1.
    User::RegisterDogtag(3, 2);
    EXPECT_EQ(User::dogtagData[1].places, std::vector<int>{2});
    EXPECT_EQ(User::GetFoundDogtags(3), 1);
}

TEST_F(ProgressionTest, OwnStoreKeys) {
    User::SetRateAskTimes(3);
    EXPECT_EQ(User::rateasktimes(), 3);
    User::SetSavedSoldiers(12);
    EXPECT_EQ(store->GetInt("hr_saved_soldiers"), 12);
    User::SetPickedUpSoldiersWithoutLanding(4);
    EXPECT_EQ(User::PickedUpSoldiersWithoutLanding(), 4);
    EXPECT_FALSE(User::GetCongratPopup());
    // A stored 2 does not read as true, so the flag is not a plain test for non-zero.
    store->SetInt("hr_user_get_congrat_poup", 2);
    EXPECT_FALSE(User::GetCongratPopup());
    User::SetGetCongratPopup(true);
    EXPECT_TRUE(User::GetCongratPopup());
}

}  // namespace
}  // namespace sky::test

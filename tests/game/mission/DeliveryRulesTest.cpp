#include "RulesFixture.h"

namespace sky::test {
namespace {

class DeliveryRules : public RulesFixture {};

// Every mode of the family counts the objects of its own tag, caps the cabin its way and ends
// once all are delivered and the helicopter rests in the base zone.
TEST_F(DeliveryRules, EachModeCountsItsObjectsAndEndsWhenAllAreDeliveredAtBase) {
    const int slots = GameSettings::GetHelicopterInfo(HelicopterInfo::eType::Sokol)->Slots;
    struct Case { Mode mode; const char* tag; const char* other; int onBoardMax; };
    for (const Case& c : {Case{Mode::Soldier, "Soldier", "Cargo", slots}, Case{Mode::Cargo, "Cargo", "Soldier", 1},
                          Case{Mode::Deploy, "Soldier", "Cargo", slots}, Case{Mode::DeployFastRope, "Soldier", "Cargo", 4}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LoadMode(c.mode, Object("A", c.tag, "") + Object("B", c.tag, "") + Object("Stray", c.other, ""));
        ASSERT_TRUE(gm()->soldiers.has_value());
        EXPECT_EQ(gm()->soldiers->size(), 2u);
        EXPECT_EQ(hud()->goalMax, 2);
        EXPECT_EQ(hud()->onBoardMax, c.onBoardMax);
        Play();
        gm()->SoldierSaved(*object("A"));
        RestInBase();
        EXPECT_EQ(gm()->State, eState::inprogress);
        EXPECT_EQ(hud()->goal, 1);
        gm()->SoldierSaved(*object("B"));
        EXPECT_TRUE(gm()->rules()->IsComplete(*gm()));
        RestInBase(0.5f);
        EXPECT_EQ(gm()->State, eState::success);
    }
}

TEST_F(DeliveryRules, ASceneWithNothingToDeliverNeverEnds) {
    LoadMode(Mode::Soldier);
    EXPECT_FALSE(gm()->soldiers.has_value());
    EXPECT_EQ(hud()->goalMax, 0);
    Play();
    RestInBase(3.0f);
    EXPECT_EQ(gm()->State, eState::inprogress);
}

TEST_F(DeliveryRules, TheTutorialAlsoWantsMoreThanTwoEnemiesDown) {
    LoadScene(static_cast<int>(eApplicationLevel::tutorial), Object("A", "Soldier", "") + Enemy("Jeep"));
    ASSERT_EQ(gm()->rules()->mode(), Mode::Soldier);
    Play();
    gm()->SoldierSaved(*object("A"));
    gm()->EnemyDestroyed(*enemy("Jeep"));
    gm()->EnemyDestroyed(*enemy("Jeep"));
    RestInBase();
    EXPECT_EQ(gm()->State, eState::inprogress);
    gm()->EnemyDestroyed(*enemy("Jeep"));
    RestInBase();
    EXPECT_EQ(gm()->State, eState::success);
}

TEST_F(DeliveryRules, AFullCabinSendsTheRadarToTheLandingZone) {
    // The test helicopter has no seats, so it always counts as full.
    LoadMode(Mode::Soldier, Object("A", "Soldier", ""));
    Play();
    EXPECT_EQ(radar()->mode, eRadarMode::eRM_ShowLandingZone);
    EXPECT_TRUE(radar()->highlighted.empty());
}

}  // namespace
}  // namespace sky::test

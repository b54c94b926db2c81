// Mission 26 as the game loads it, with the real HUD: the logging town's four buildings mid-map
// and three assaults that come over the rise one after another.
#include <string>
#include <vector>

#include "MapMission.h"
#include "game/combat/DamageStages.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyConvoyManager.h"
#include "game/combat/TargetObject.h"
#include "game/combat/TargetOjectContainer.h"
#include "game/screens/HUD.h"

namespace sky::test {
namespace {

// Loads the map afresh for each test. The helpers look their objects up on every call, and wave(i)
// expects i to be within the mission's list of convoys.
class Mission26 : public MapMission {
protected:
    void SetUp() override { scene.Load(28, "Mission26", "maps/Mission26.tmj"); }
    TargetOjectContainer* town() { return Find("/Town")->GetComponent<TargetOjectContainer>(); }
    EnemyConvoyManager* wave(int i) { return gm()->enemiConvoys[i]->GetComponent<EnemyConvoyManager>(); }
    static int Count(const EnemyConvoyManager& w, const char* tag) {
        int n = 0;
        for (const Ref<GameObject>& m : w.members) n += m->CompareTag(tag) ? 1 : 0;
        return n;
    }
};

TEST_F(Mission26, FourBuildingsToHoldAndThreeAssaultsWaitingInTurn) {
    EXPECT_EQ(gm()->mission.Mode, Mission::eMissionMode::CloseAirSupport);
    ASSERT_EQ(town()->objects.size(), 4u);
    EXPECT_EQ(gm()->toBeDefended.get(), town());
    ASSERT_EQ(gm()->enemiConvoys.size(), 3u);
    // Each assault has four vehicles, 4 + 0, 3 + 1 and 2 + 2, which makes the 12 kills that the
    // completed mission counts.
    const int jeeps[3] = {4, 3, 2}, tanks[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(gm()->enemiConvoys[i]->activeSelf());
        EXPECT_EQ(Count(*wave(i), "Jeep"), jeeps[i]);
        EXPECT_EQ(Count(*wave(i), "Tank"), tanks[i]);
    }
    // Every building stands mid-map, on the attackers' ground route from the right.
    for (const Ref<TargetObject>& b : town()->objects) {
        const glm::vec3 p = b->gameObject().position();
        EXPECT_GT(p.x, 200.0f);
        EXPECT_LT(p.x, 350.0f);
        // GroundAt returns -1e9 when its ray meets nothing, so a building without ground under it
        // fails here too.
        EXPECT_NEAR(p.y, GroundAt(p.x), 0.1f) << b->gameObject().name();
    }
    // The first assault is switched on by the start of play, so the checks that all three are
    // waiting have to come before this.
    gm()->PlayFromHangar();
    h.Frames(2);
    EXPECT_TRUE(gm()->enemiConvoys[0]->activeSelf()) << "the first assault sets out";
    EXPECT_EQ(hud()->saved_max, 2700) << "the town's health";
    EXPECT_FALSE(gm()->enemiConvoys[1]->activeSelf());
}

TEST_F(Mission26, AnAssaultLeftAloneReachesTheTownAndShootsItDownAndTheMissionFails) {
    ParkAtBase();
    // The full health is the mark for the first hit: the wait below ends within a second of the
    // total dropping under it.
    const float full = town()->GetFullHealth();
    RunUntil(400.0f, [&] { return town()->GetHealth() < full; });
    ASSERT_LT(town()->GetHealth(), full) << "the jeeps open fire on the town";
    // The building under fire shows it before it falls.
    TargetObject* hit = nullptr;
    // A health rate below 1 marks a building that has been hit. If several have been, the last in
    // the list is taken, and any of them will do.
    for (const Ref<TargetObject>& b : town()->objects)
        if (b->health < 1000.0f && b->GetHPRate() < 1.0f) hit = b.get();
    ASSERT_NE(hit, nullptr);
    const DamageStages* stages = hit->gameObject().GetComponent<DamageStages>();
    ASSERT_NE(stages, nullptr);
    RunUntil(200.0f, [&] { return hit->GetHPRate() < 0.5f; });
    // The stages get one frame to follow the health. With two stages the first is due from a rate
    // of about two thirds, so below half it must be showing.
    h.Frames(1);
    EXPECT_TRUE(stages->stages[0]->activeSelf()) << "scorched at half";
    RunUntil(900.0f, [&] { return gm()->State != eState::inprogress; });
    EXPECT_EQ(gm()->State, eState::failed);
    EXPECT_EQ(gm()->deathType, eDeathType::FriendlyBuildingsDestroyed);
    EXPECT_LE(town()->GetHealth(), 0.0f);
    EXPECT_EQ(gm()->next_EnemyConvoy, 0) << "the first assault alone did it";
}

TEST_F(Mission26, TheThirdAssaultDestroyedCompletesTheMission) {
    ParkAtBase();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The index moves on only when the assault before it has been destroyed, so this also
        // checks the kills of the previous pass.
        ASSERT_EQ(gm()->next_EnemyConvoy, i);
        EXPECT_FALSE(gm()->missionComplete);
        h.RunSeconds(5.0f);
        // The damage is far more than a vehicle needs, so one call destroys each of them.
        for (const Ref<EnemyController>& e : wave(i)->enemies) e->AddDamage(-1000.0f);
        h.Frames(3);
    }
    EXPECT_TRUE(gm()->missionComplete);
    EXPECT_EQ(gm()->destroyed, 12);
    h.RunSeconds(3.0f);
    EXPECT_EQ(gm()->State, eState::success);
}

TEST_F(Mission26, ABuildingShowsItsDamageAndACheckpointReloadPutsItRight) {
    ParkAtBase();
    TargetObject* house = Find("/Town/EastHouse")->GetComponent<TargetObject>();
    const DamageStages* stages = house->gameObject().GetComponent<DamageStages>();
    ASSERT_EQ(stages->stages.size(), 2u);
    // Reset goes back to the saved state, so the save has to come before the first damage.
    house->Save();
    const float steps[3] = {-150.0f, -100.0f, -200.0f};  // 600 to 450, 350 and 150
    // Of 600, 450 is a rate of 0.75 and shows nothing, 350 is 0.58 and shows the first stage, and
    // 150 is 0.25 and shows both.
    const bool shown[3][2] = {{false, false}, {true, false}, {true, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        house->AddHealth(steps[i]);
        h.Frames(1);
        EXPECT_EQ(stages->stages[0]->activeSelf(), shown[i][0]);
        EXPECT_EQ(stages->stages[1]->activeSelf(), shown[i][1]);
    }
    house->Reset();
    h.Frames(1);
    EXPECT_FLOAT_EQ(house->health, 600.0f);
    EXPECT_FALSE(stages->stages[0]->activeSelf());
    EXPECT_FALSE(stages->stages[1]->activeSelf());
}

TEST(DamageStages, EachStageShowsAsTheBuildingLosesItsShare) {
    struct Case { float rate; int count, shown; };
    // With two stages the first appears between 0.7 and 0.66 and the second between 0.34 and 0.33,
    // in line with steps at two thirds and one third. A single stage appears at exactly 0.5 but
    // not at 0.51. A rate below zero shows no more than there are, and a count of 0 shows none.
    for (const Case& c : {Case{1.0f, 2, 0}, Case{0.7f, 2, 0}, Case{0.66f, 2, 1}, Case{0.34f, 2, 1}, Case{0.33f, 2, 2},
                          Case{0.0f, 2, 2}, Case{-0.5f, 2, 2}, Case{0.5f, 1, 1}, Case{0.51f, 1, 0}, Case{0.2f, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " of " + std::to_string(c.count));
        EXPECT_EQ(DamageStages::StagesShown(c.rate, c.count), c.shown);
    }
}

}  // namespace
}  // namespace sky::test

/*
 * Runs the escort, supply attack and Convoj modes against one scene with a target convoy, an enemy
 * convoy and a tank. The tests set the fake convoys' fields and report losses to the game manager,
 * then step frames and read its counters and end state. Play must come before any loss is
 * reported, since the target convoy is held inactive until then.
 */
#include "RulesFixture.h"

namespace sky::test {
namespace {

class ConvoyRules : public RulesFixture {
protected:
    // A friendly or target convoy of three vehicles, an enemy convoy of one hidden member and a tank.
    void LoadConvoys(Mode mode) {
        // The vehicles start inactive and are reached through their convoys' member lists; Truck
        // and Lorry differ in tag, which decides whose loss is counted.
        LoadMode(mode,
                 Enemy("V1", false, false) + Enemy("V2", false, false) + Enemy("V3", false, false) +
                     Convoy("Target", {"V1", "V2", "V3"}) + Enemy("Raider", false, false) + Convoy("Raiders", {"Raider"}) +
                     Enemy("Tank") + Object("Truck", "Player", "") + Object("Lorry", "Convoy", ""),
                 R"(, "enemiConvoys": ["/Raiders"], "targetConvoys": ["/Target"])");
    }
    SafeZone* base() { return h.engine().Find("/Base")->GetComponent<SafeZone>(); }
};

TEST_F(ConvoyRules, EachModeSetsItsGoalAndHoldsItsConvoysUntilPlay) {
    struct Case { Mode mode; int goalMax; int saved; eRelation relation; bool targetHeldBack; };
    // Both goals are the three members of Target, but escort starts with all three saved and
    // counts down, while the attack starts from 0.
    for (const Case& c : {Case{Mode::Escort, 3, 3, eRelation::eR_Enemy, true},
                          Case{Mode::AttackSupply, 3, 0, eRelation::eR_WantedEnemy, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LoadConvoys(c.mode);
        EXPECT_EQ(hud()->goalMax, c.goalMax);
        EXPECT_EQ(gm()->saved, c.saved);
        EXPECT_EQ(convoy("Target")->relation, c.relation);
        EXPECT_FALSE(object("Target")->activeSelf());
        EXPECT_FALSE(object("Raiders")->activeSelf());
        Play();
        EXPECT_TRUE(object("Target")->activeSelf());
        EXPECT_FALSE(object("Raiders")->activeSelf());  // only the destroy and defend modes run them
    }
}

TEST_F(ConvoyRules, LossesCountTheModesWay) {
    struct Case { Mode mode; int destroyedAfterTank; int destroyedAfterLorry; int savedAfterTruck; };
    // Escort counts the tank (1), ignores the lorry and loses one of three saved to the truck (2).
    // The supply attack shows the convoy's own killed count (2) after the tank, then adds the
    // lorry (3). Convoj counts none of them.
    for (const Case& c : {Case{Mode::Escort, 1, 1, 2}, Case{Mode::AttackSupply, 2, 3, 0}, Case{Mode::Convoj, 0, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LoadConvoys(c.mode);
        Play();
        // Set to 2 so that a count read from the convoy can be told apart from one kill per call.
        convoy("Target")->killed = 2;
        gm()->EnemyDestroyed(*enemy("Tank"));
        EXPECT_EQ(gm()->destroyed, c.destroyedAfterTank);
        gm()->EnemyDestroyedConvoyVehicle(*object("Lorry"));
        EXPECT_EQ(gm()->destroyed, c.destroyedAfterLorry);
        gm()->EnemyDestroyedConvoyVehicle(*object("Truck"));
        EXPECT_EQ(gm()->saved, c.savedAfterTruck);
        EXPECT_EQ(gm()->destroyedEnemies, 1);  // convoy vehicles are not in that count
    }
}

TEST_F(ConvoyRules, EscortFailsWithTheConvoyAndRespawnsTheRaidersUntilTheEnemiesAreDown) {
    LoadConvoys(Mode::Escort);
    ASSERT_EQ(gm()->enemies->size(), 2u);  // the raider and the tank
    Play();
    convoy("Raiders")->alive = false;
    h.Frames(3);
    // The fake stays dead when told to respawn, so the request repeats each frame: three frames,
    // three respawns, although its respawnCount is 1.
    EXPECT_EQ(convoy("Raiders")->respawns, 3);
    gm()->EnemyDestroyed(*enemy("Tank"));
    gm()->EnemyDestroyed(*enemy("Raider"));
    h.Frames(1);
    EXPECT_TRUE(gm()->missionComplete);
    gm()->InSafeZone(true, base());
    h.Frames(1);
    EXPECT_EQ(gm()->State, eState::success);

    LoadConvoys(Mode::Escort);
    Play();
    convoy("Target")->alive = false;
    h.Frames(1);
    EXPECT_EQ(gm()->State, eState::failed);
    EXPECT_EQ(gm()->deathType, eDeathType::FriendlyConvoyDestroyed);
}

TEST_F(ConvoyRules, AttackSupplyIsDoneWhenNoTargetConvoyIsLeft) {
    LoadConvoys(Mode::AttackSupply);
    Play();
    // Being in the base zone first shows that landing alone does not complete the mission while
    // the target convoy lives.
    gm()->InSafeZone(true, base());
    h.Frames(2);
    EXPECT_FALSE(gm()->missionComplete);
    convoy("Target")->alive = false;
    h.Frames(1);
    EXPECT_TRUE(gm()->missionComplete);
    h.Frames(1);
    EXPECT_EQ(gm()->State, eState::success);
}

TEST_F(ConvoyRules, ConvojKeepsTheSoldierRule) {
    LoadMode(Mode::Convoj, Object("A", "Soldier", ""));
    EXPECT_EQ(hud()->goalMax, 1);
    Play();
    gm()->SoldierSaved(*object("A"));
    RestInBase();
    EXPECT_EQ(gm()->State, eState::success);
}

}  // namespace
}  // namespace sky::test

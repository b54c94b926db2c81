/*
 * Drives the build mode through the game manager: a test loads two crates, starts play, reports
 * crates as built and reads the state, HUD and radar back. No crate is really flown to its site,
 * so only the simulated seconds matter for timing. LoadBuild has to come before Play, because
 * several checks compare the scene as loaded with the scene once play has begun.
 */
#include "RulesFixture.h"

namespace sky::test {
namespace {

class BuildRules : public RulesFixture {
protected:
    // Two crates at their sites, carried one after the other, each with its drop zones, and
    // one enemy convoy.
    void LoadBuild() {
        // The first crate's zones start inactive and the second's active, the reverse of what play
        // wants for Z1 and Z2, so a rule that switched nothing would fail.
        LoadMode(Mode::Build,
                 Object("Site1", "Untagged", "", R"(, "children": [{"name": "K1", "tag": "Cargo", "components": [
                     {"type": "Cargo", "safeZones": ["/Z1", "/Z1b"]}]}])") +
                     Object("Site2", "Untagged", "", R"(, "children": [{"name": "K2", "tag": "Cargo", "components": [
                     {"type": "Cargo", "safeZones": ["/Z2", "/Z2b"]}]}])") +
                     Object("Z1", "Untagged", "", R"(, "active": false)") + Object("Z1b", "Untagged", "", R"(, "active": false)") +
                     Object("Z2", "Untagged", "") + Object("Z2b", "Untagged", "") + Convoy("C1", {}),
                 R"(, "cargos": ["/Site1/K1", "/Site2/K2"], "enemiConvoys": ["/C1"])");
    }
};

TEST_F(BuildRules, TheCargoListIsTheGoalShownOneItemAtATime) {
    LoadBuild();
    ASSERT_TRUE(gm()->soldiers.has_value());
    EXPECT_EQ(gm()->soldiers->size(), 2u);
    ASSERT_EQ(gm()->buildingSites.size(), 2u);
    EXPECT_EQ(gm()->buildingSites[1].get(), object("Site2"));
    EXPECT_EQ(hud()->goalMax, 2);
    EXPECT_EQ(hud()->onBoardMax, 1);
    EXPECT_FALSE(object("C1")->activeSelf());
    Play();
    EXPECT_TRUE(object("C1")->activeSelf());
    EXPECT_TRUE(h.engine().Find("/Site1/K1")->activeSelf());
    EXPECT_FALSE(h.engine().Find("/Site2/K2")->activeSelf());
    // Only each item's first zone follows it.
    EXPECT_TRUE(object("Z1")->activeSelf());
    EXPECT_FALSE(object("Z1b")->activeSelf());
    // Z2 goes off with its waiting crate, while Z1b and Z2b keep the state the scene gave them.
    EXPECT_FALSE(object("Z2")->activeSelf());
    EXPECT_TRUE(object("Z2b")->activeSelf());
}

TEST_F(BuildRules, EveryItemBuiltAndALandingAtBaseEndsIt) {
    LoadBuild();
    Play();
    gm()->CargoBuilt(*h.engine().Find("/Site1/K1"));
    RestInBase();
    EXPECT_EQ(gm()->State, eState::inprogress);
    gm()->CargoBuilt(*h.engine().Find("/Site2/K2"));
    EXPECT_TRUE(gm()->rules()->IsComplete(*gm()));
    // The helicopter is already resting at base, so half a second after the last crate is enough,
    // less than the radar's two-second wait.
    RestInBase(0.5f);
    EXPECT_EQ(gm()->State, eState::success);
}

TEST_F(BuildRules, TheRadarPointsAtTheTargetsThenAtTheLitBaseOnceTheGoalHasWaitedTwoSeconds) {
    LoadBuild();
    Play();
    EXPECT_EQ(radar()->mode, eRadarMode::eRM_ShowTargets);  // nothing on the hook
    gm()->CargoBuilt(*h.engine().Find("/Site1/K1"));
    gm()->CargoBuilt(*h.engine().Find("/Site2/K2"));
    h.RunSeconds(1.0f);
    EXPECT_EQ(radar()->mode, eRadarMode::eRM_ShowTargets);
    EXPECT_TRUE(radar()->highlighted.empty());
    // Brings the time since the goal to 2.5 seconds, past the wait; the check before it was at
    // 1.0.
    h.RunSeconds(1.5f);
    EXPECT_EQ(radar()->mode, eRadarMode::eRM_ShowLandingZone);
    EXPECT_EQ(radar()->highlighted, std::vector<std::string>{"Base"});
}

}  // namespace
}  // namespace sky::test

// Mission 28 as the game loads it, with the real HUD: four fuel trucks on the desert road to the
// border and a lookout jeep on the rocks.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MapMission.h"
#include "game/combat/ConvoyManager.h"
#include "game/combat/JeepConvoy.h"
#include "game/screens/HUD.h"

namespace sky::test {
namespace {

class Mission28 : public MapMission {
protected:
    void SetUp() override { scene.Load(30, "Mission28", "maps/Mission28.tmj"); }
    ConvoyManager* column() { return Find("/ConvoyManager")->GetComponent<ConvoyManager>(); }
};

TEST_F(Mission28, FourSupplyTrucksWithMoreThanFourMinutesOfRoadToTheBorder) {
    EXPECT_EQ(gm()->mission.Mode, Mission::eMissionMode::AttackSupply);
    EXPECT_EQ(hud()->saved_max, 4);
    ASSERT_EQ(gm()->targetConvoys.size(), 1u);
    EXPECT_EQ(column()->members.size(), 4u);
    ASSERT_TRUE(gm()->enemies.has_value());
    EXPECT_EQ(gm()->enemies->size(), 1u) << "the lookout jeep";
    // The lead truck's road, waypoint to waypoint, at its top speed.
    const std::vector<Ref<GameObject>>& route = column()->waypoints;
    ASSERT_FALSE(route.empty());
    // The estimate takes the foremost truck's position and the highest top speed in the column,
    // which gives the shortest time any truck could need. The lead starts far to the left so that
    // the first truck replaces it.
    float length = 0.0f, speed = 0.0f, lead = -1e9f;
    for (const Ref<GameObject>& m : column()->members) {
        SCOPED_TRACE(m->name());
        EXPECT_EQ(m->tag(), "Convoy");
        lead = std::max(lead, m->position().x);
        speed = std::max(speed, m->GetComponent<JeepConvoy>()->maxSpeed);
    }
    glm::vec2 at(lead, 0.0f);
    for (const Ref<GameObject>& w : route) {
        // Only the distance along x counts. Slopes would make the real road longer, so the time
        // worked out here is on the low side.
        length += std::abs(w->position().x - at.x);
        at = glm::vec2(w->position());
    }
    EXPECT_GE(length / speed, 250.0f);
    const float border = Find("/Borders/Right")->position().x;
    // Together the two limits put the last waypoint between 10 and 25 units short of the right
    // border.
    EXPECT_LT(route.back()->position().x, border - 10.0f);
    EXPECT_GT(route.back()->position().x, border - 25.0f) << "the road's end is the border";
}

TEST_F(Mission28, ATruckThatReachesTheBorderFailsTheMission) {
    ParkAtBase();
    // The wait ends early if the state changes, so a truck that arrives too soon is caught by the
    // next check. The second wait then leaves 60 seconds for the arrival.
    RunUntil(250.0f, [&] { return gm()->State != eState::inprogress; });
    EXPECT_EQ(gm()->State, eState::inprogress) << "not before 250 seconds";
    RunUntil(60.0f, [&] { return gm()->State != eState::inprogress; });
    EXPECT_EQ(gm()->State, eState::failed);
    EXPECT_EQ(gm()->deathType, eDeathType::convoyleft);
    EXPECT_GT(gm()->elapsedTime, 250.0f);
}

TEST_F(Mission28, TheLastTruckDestroyedCompletesTheGoalAndTheLandingWinsIt) {
    ParkAtBase();
    h.RunSeconds(10.0f);
    for (const Ref<JeepConvoy>& j : column()->jeeps) j->AddDamage(-1000.0f);
    h.Frames(2);
    EXPECT_EQ(gm()->destroyed, 4);
    EXPECT_EQ(hud()->saved_act, 4) << "the goal counter";
    // The helicopter has been parked at base since the start, so no flight home is needed and the
    // landing counts within these seconds.
    h.RunSeconds(3.0f);
    EXPECT_EQ(gm()->State, eState::success);
}

}  // namespace
}  // namespace sky::test

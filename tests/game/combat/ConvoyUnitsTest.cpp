// Enemy-unit columns through the real engine: jeeps without bodies (moved by their own
// driving) on two lanes of waypoints.
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyConvoyManager.h"

namespace sky::test {
namespace {

// Lane creates the waypoints and Refs writes the paths that point to them, so holder names and
// prefixes must agree between the two. Both are fixed at six waypoints.
class ConvoyUnits : public RulesFixture {
protected:
    static std::string Jeep(const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "tag": "Jeep", "position": [)" + std::to_string(x) + R"(, 0.5, 0],
            "rotation": [0, 90, 0], "components": [
              {"type": "Collider", "shape": "Box", "size": [1.6, 1, 3]},
              {"type": "JeepController", "life": 50, "alive": "./Alive", "destroyed": "./Wreck"}],
            "children": [{"name": "Alive"}, {"name": "Wreck"}]})";
    }
    // Waypoints every 10 from x0 (six of them), under `holder`.
    static std::string Lane(const std::string& holder, float x0) {
        // The argument becomes the prefix of the waypoint names: Lane("A", 10) gives A0 at 10 up
        // to A5 at 60, which Refs("waypoints", "A") finds as /Column/waypoints/A0 and so on.
        std::string out;
        for (int i = 0; i < 6; ++i)
            out += std::string(i ? ", " : "") + R"({"name": ")" + holder + std::to_string(i) + R"(", "tag": "Waypoint", "position": [)" +
                   std::to_string(x0 + 10.0f * i) + R"(, 1, 0]})";
        return out;
    }
    static std::string Refs(const std::string& holder, const std::string& prefix) {
        std::string out;
        for (int i = 0; i < 6; ++i) out += std::string(i ? ", " : "") + "\"/Column/" + holder + "/" + prefix + std::to_string(i) + "\"";
        return out;
    }
};

TEST_F(ConvoyUnits, FourMembersOnTwoLanesStopOneWaypointBehindTheOther) {
    std::string jeeps, members;
    for (int i = 0; i < 4; ++i) {
        // The jeeps start at 0, -5, -10 and -15, in the order of the members list.
        jeeps += ", " + Jeep("J" + std::to_string(i), -5.0f * i);
        members += std::string(i ? ", " : "") + "\"/Column/J" + std::to_string(i) + "\"";
    }
    LoadMode(Mode::Convoj, R"(, {"name": "Column", "components": [{"type": "EnemyConvoyManager",
        "waypoints": [)" + Refs("waypoints", "A") + R"(], "waypoints2": [)" + Refs("lane2", "B") + R"(],
        "members": [)" + members + R"(]}],
        "children": [{"name": "waypoints", "children": [)" + Lane("A", 10.0f) + R"(]},
                     {"name": "lane2", "children": [)" + Lane("B", 12.0f) + "]}" + jeeps + "]}");
    EnemyConvoyManager& column = *h.engine().Find("/Column")->GetComponent<EnemyConvoyManager>();
    // The first pair may use six waypoints and the second pair five, which is where the gap of 10
    // at the end comes from.
    EXPECT_EQ(column.last_wp_index, (std::vector<int>{6, 6, 5, 5}));
    ASSERT_EQ(column.spawnpoints.size(), 4u);
    // Read before Play, while the fourth jeep's start of -15 can still be checked exactly.
    EXPECT_FLOAT_EQ(column.spawnpoints[3]->position().x, -15.0f);
    EXPECT_TRUE(column.IsEnemyConvoyManager());
    EXPECT_EQ(column.Members().size(), 4u);
    Play();
    // The longest trips are 67 units, from -5 to 62 and from -15 to 52, so an average of about 1
    // unit per second is enough.
    h.RunSeconds(70.0f);
    // Lane A's last waypoint is at x 60, lane B's at 62; the second pair stops 10 short.
    const float stops[4] = {60.0f, 62.0f, 50.0f, 52.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(column.members[i]->position().x, stops[i], 1.6f);
        // Here go is a number and not a flag; zero means the jeep has stopped driving.
        EXPECT_EQ(column.enemies[i]->go, 0.0f);
    }
}

}  // namespace
}  // namespace sky::test

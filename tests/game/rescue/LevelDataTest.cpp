/*
 * Feeds faulty component data to the scene loader and checks that the error names the faulty entry
 * and that nothing of the scene stays behind.
 */
#include "RescueFixture.h"

namespace sky::test {

using RescueLevelData = RescueFixture;

TEST_F(RescueLevelData, BadSeatsAndRacesAreRejectedWithWhatAndWhere) {
    struct Case { const char* object; const char* expected; };
    // Entries are counted from 0, so a second seat without a position is reported as seat 1. The
    // expected text is just a part of the whole message.
    const Case cases[] = {
        {R"({"name": "Cab", "components": [{"type": "SoldierCollector", "slots": [{"position": "Cab"}, {"isStanding": true}]}]})",
         "seat 1: has no 'position'"},
        {R"({"name": "Cab", "components": [{"type": "SoldierCollector", "slots": [{"position": "Cab", "seat": 2}]}]})",
         "seat 0: unknown key 'seat'"},
        {R"({"name": "Cab", "components": [{"type": "SoldierCollector", "slots": [{"position": "Nowhere"}]}]})", "Nowhere"},
        {R"({"name": "Man", "components": [{"type": "SoldierRandomizer", "race": [{"torsoMaterials": ["bare"]}]}]})",
         "race 0.torsoMaterials"},
        {R"({"name": "Man", "components": [{"type": "Soldier", "speed": -1}]})", "must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string scene = std::string(R"({"name": "Bad", "objects": [)") + c.object + "]}";
        // Loads directly, since LoadMission insists on success.
        const std::string err = h.engine().LoadSceneFromText(scene, "bad.json", 3).message();
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        // A rejected scene must not leave a half-built object.
        EXPECT_EQ(h.engine().Find("Cab"), nullptr);
        EXPECT_EQ(h.engine().Find("Man"), nullptr);
    }
}

}  // namespace sky::test

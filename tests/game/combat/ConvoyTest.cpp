// Convoys through the real engine: trucks on a flat road of waypoint volumes, in each mode
// that reads them, with a HUD whose radar remembers what it was told.
#include <map>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/combat/ConvoyManager.h"
#include "game/combat/JeepConvoy.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/Soldier.h"
#include "game/rescue/SoldierCollector.h"

namespace sky::test {
namespace {

// Keyed by object address, so a second Add for the same vehicle overwrites its relation and Remove
// leaves no trace. Tests can then ask both whether a vehicle is on the radar and as what.
struct RecordingRadar : FakeRadar {
    std::map<const GameObject*, eRelation> shown;
    void Add(GameObject& o, eRelation r) override { shown[&o] = r; }
    void Remove(GameObject& o) override { shown.erase(&o); }
};

// A case builds its scene as JSON text with Road, Truck, CaptureTruck and Standing, hands it to
// LoadMode, calls Play, and then looks objects up by path. A test that loops over a table calls
// Again at the end of the loop body, after which references into the old scene must not be used.
class Convoys : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // Registered before DefineTemplates, whose TestHud names this component type.
        h.engine().types().Add<RecordingRadar>("RecordingRadar");
        DefineTemplates();
        // The checkpoint store is reached through static calls and is not tied to one fixture
        // object, so it is cleared here, between cases and in TearDown.
        MissionCheckpoints::Clear();
    }
    // The next case of a table starts from an empty engine.
    void Again() {
        // The templates are defined again after the reset. RecordingRadar is not registered again,
        // although later cases still read it, so this relies on the type registration outlasting
        // the reset.
        h.engine().Reset();
        SaveableObject::Init();
        MissionCheckpoints::Clear();
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on
        // with the failure recorded.
        ASSERT_EQ(h.engine().templates().Define("TestHeli", nlohmann::json::parse(HeliTemplate())).message(), "");
        ASSERT_EQ(h.engine().templates().Define("Dogtag", nlohmann::json::parse(R"({"name": "Dogtag"})")).message(), "");
        DefineTemplates();
    }
    // Runs from SetUp and again from Again. OneTruck and TestColumn are the columns that tests
    // name in convoyTemplates when a convoy is to be replaced.
    void DefineTemplates() {
        ASSERT_EQ(h.engine().templates().Define("TestHud", nlohmann::json::parse(
                      R"({"name": "Hud", "components": [{"type": "FakeHud"}, {"type": "RecordingRadar"}]})")).message(), "");
        ASSERT_EQ(h.engine().templates().Define("OneTruck", nlohmann::json::parse(
                      R"({"name": "Column", "children": [)" + CaptureTruck("Truck", 0.0f) + "]}")).message(), "");
        // T2 starts 6 behind T1; the truck boxes are 3 long, which leaves a gap of 3 between them.
        ASSERT_EQ(h.engine().templates().Define("TestColumn", nlohmann::json::parse(
                      R"({"name": "Column", "children": [)" + Truck("T1", "Convoy", 0.0f) + ", " + Truck("T2", "Convoy", -6.0f) +
                      "]}")).message(), "");
    }
    void TearDown() override {
        MissionCheckpoints::Clear();
        RulesFixture::TearDown();
    }

    // A truck at x facing +x; `more` adds JeepConvoy fields, `children` more parts (each with a
    // leading comma).
    static std::string Truck(const std::string& name, const std::string& tag, float x, const std::string& more = "",
                             const std::string& children = "") {
        // The yaw of 90 turns the truck's forward axis to +x. Position along Z and rotation about
        // X and Y are frozen, which holds it on the road's line and heading. With a life of 50,
        // the -100 the tests deal destroys it in one hit. Names go into the JSON unescaped, so
        // they must not hold quotes or backslashes.
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) +
               R"(, 0.05, 0], "rotation": [0, 90, 0], "components": [
                 {"type": "Rigidbody", "mass": 2, "constraints": ["FreezePositionZ", "FreezeRotationX", "FreezeRotationY"]},
                 {"type": "Collider", "shape": "Box", "size": [1.6, 1.2, 3], "center": [0, 0.6, 0], "friction": 0},
                 {"type": "JeepConvoy", "life": 50, "alive": "./Alive", "destroyed": "./Wreck")" + more + R"(}],
               "children": [{"name": "Alive"}, {"name": "Wreck"})" + children + "]}";
    }
    // A capture truck: two seats behind a load volume, a sensor reaching 6 ahead.
    static std::string CaptureTruck(const std::string& name, float x, const std::string& more = "") {
        // Measured along the truck's forward axis, the load volume runs from -2.2 to 2.2, so it
        // sticks out 0.7 past the body's front at 1.5. The sensor is 6 long and centred at 4, so
        // it covers 1 to 7 ahead and meets a soldier before the load does. The tag is fixed to
        // "Convoy".
        return Truck(name, "Convoy", x, R"(, "collector": "./Load", "soldierTrigger": "./Sensor")" + more, R"(,
            {"name": "Load", "components": [
                {"type": "Collider", "shape": "Box", "size": [2, 2, 4.4], "center": [0, 1, 0], "isTrigger": true},
                {"type": "SoldierCollector", "slots": [{"position": "./S0"}, {"position": "./S1"}]}],
             "children": [{"name": "S0", "position": [0, 1.2, -0.5]}, {"name": "S1", "position": [0, 1.2, -1]}]},
            {"name": "Sensor", "components": [
                {"type": "Collider", "shape": "Box", "size": [2, 3, 6], "center": [0, 1, 4], "isTrigger": true},
                {"type": "SoldierCapturer"}]})");
    }
    // The root convoy: waypoint volumes at the xs, its vehicles as children (listed as members).
    static std::string Road(const std::vector<float>& xs, const std::vector<std::string>& trucks, const std::string& more = "",
                            const std::string& name = "ConvoyManager") {
        // The result starts with a comma because it is appended to a list of scene objects. Empty
        // xs or trucks give empty JSON arrays, which is how a convoy without waypoints or members
        // is placed.
        std::string wps, refs, volumes, kids, members;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const std::string n = "WP" + std::to_string(i);
            // The paths are absolute and start with the manager's name, so the convoy has to sit
            // at the scene's root, and two roads in one scene need different names.
            refs += (i ? ", " : "") + std::string("\"/") + name + "/waypoints/" + n + "\"";
            // Each volume is 1 deep along the road and reaches from y -1 to 3, tall enough to cut
            // through a truck's box.
            volumes += (i ? ", " : "") + std::string(R"({"name": ")") + n + R"(", "tag": "Waypoint", "position": [)" +
                       std::to_string(xs[i]) + R"(, 1, 0], "components": [
                         {"type": "Collider", "shape": "Box", "size": [1, 4, 4], "isTrigger": true}]})";
        }
        for (std::size_t i = 0; i < trucks.size(); ++i) {
            // Every truck gets a leading comma here, since the waypoints holder already stands
            // first among the children.
            kids += ", " + trucks[i];
            // The name is read back out of the truck's own JSON, so the member path cannot drift
            // from the name the object is given.
            const std::string n = nlohmann::json::parse(trucks[i])["name"];
            members += (i ? ", " : "") + std::string("\"/") + name + "/" + n + "\"";
        }
        return R"(, {"name": ")" + name + R"(", "components": [{"type": "ConvoyManager", "waypoints": [)" + refs +
               R"(], "members": [)" + members + "]" + more + R"(}],
                 "children": [{"name": "waypoints", "children": [)" + volumes + "]}" + kids + "]}";
    }
    static std::string Standing(const std::string& name, float x) {
        // The capsule is 1.6 high and centred at 0.8, so the object's position is at the soldier's
        // feet. Rotation about Y stays free, which lets him turn. The leading comma lets the text
        // follow a Road.
        return R"(, {"name": ")" + name + R"(", "tag": "Soldier", "position": [)" + std::to_string(x) + R"(, 0.2, 0],
            "components": [
              {"type": "Rigidbody", "mass": 1, "constraints": ["FreezeRotationX", "FreezeRotationZ", "FreezePositionZ"]},
              {"type": "Collider", "shape": "Capsule", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0]},
              {"type": "Soldier", "speed": 3, "animRunToHeli": ["run"], "animIdle": ["idle"]}]})";
    }

    // Gives null both for a missing object and for one without the component, whereas convoy below
    // dereferences what it finds and needs a name that exists.
    JeepConvoy* truck(const std::string& path) {
        GameObject* o = h.engine().Find(path);
        return o ? o->GetComponent<JeepConvoy>() : nullptr;
    }
    ConvoyManager* convoy(const std::string& name = "ConvoyManager") {
        return h.engine().Find("/" + name)->GetComponent<ConvoyManager>();
    }
    RecordingRadar* rec() { return gm()->hudObject->GetComponent<RecordingRadar>(); }
    // Runs until the truck stops or the time is up.
    void DriveOut(JeepConvoy& j, float seconds) {
        // Running out of time ends the loop just as stopping does, so callers must check go
        // themselves. The mission gets at most one 0.1 second step to react to the stop before the
        // loop ends.
        for (float t = 0.0f; t < seconds && j.go && !j.isKilled; t += 0.1f) h.RunSeconds(0.1f);
    }
};

TEST_F(Convoys, ATruckHeadsForEachWaypointInTurnAtItsSpeedAndStopsAtTheLast) {
    struct Case { float maxSpeed; };
    // The route is 48 long, about 32 seconds at 1.5 and 16 at 3, far below the 120 second limit.
    for (const Case c : {Case{1.5f}, Case{3.0f}}) {
        SCOPED_TRACE(c.maxSpeed);
        LoadMode(Mode::Convoj, Road({12, 24, 36, 48}, {Truck("Truck", "Convoy", 0.0f, R"(, "maxSpeed": )" + std::to_string(c.maxSpeed))}));
        Play();
        JeepConvoy& j = *truck("/ConvoyManager/Truck");
        // Seeded with the starting index, so the expected list begins with 0 although only changes
        // are added later.
        std::vector<int> heading{j.wpIdx};
        float fastest = 0.0f;
        for (float t = 0.0f; t < 120.0f && j.go; t += 0.1f) {
            h.RunSeconds(0.1f);
            fastest = std::max(fastest, j.gameObject().GetComponent<Rigidbody>()->velocity().x);
            // Sampling every 0.1 seconds is fine enough: at speed 3 the 12 units between waypoints
            // take 4 seconds, so a missing index means it was skipped and not overlooked.
            if (j.wpIdx != heading.back()) heading.push_back(j.wpIdx);
        }
        EXPECT_EQ(heading, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_FALSE(j.go);
        // The truck's nose is 1.5 ahead of its position and the last volume begins at 47.5, so
        // they first touch with the truck at 46. The tolerance of 2.5 covers that.
        EXPECT_NEAR(j.gameObject().position().x, 48.0f, 2.5f);
        // Checks the peak, so it catches a truck that overshoots its limit as well as one that
        // stays below it. For 1.5 the margin is 0.225.
        EXPECT_NEAR(fastest, c.maxSpeed, 0.15f * c.maxSpeed);
        EXPECT_EQ(gm()->State, eState::inprogress);  // an empty truck at the end costs nothing in this mode
        Again();
    }
}

TEST_F(Convoys, TheEndOfTheRouteFailsOrCompletesByMode) {
    struct Case { Mode mode; const char* tag; bool seated; eState state; eDeathType death; bool complete; };
    // The Escort row with an empty truck leaves State in progress but sets missionComplete:
    // arriving meets the goal, and the win itself comes later, as the escort test shows by resting
    // in the base.
    const Case cases[] = {
        {Mode::AttackSupply, "Convoy", false, eState::failed, eDeathType::convoyleft, false},
        {Mode::Escort, "Player", false, eState::inprogress, eDeathType::none, true},
        {Mode::Convoj, "Convoy", true, eState::failed, eDeathType::hostages, false},
        {Mode::Escort, "Convoy", true, eState::failed, eDeathType::hostages, false},  // hostages fail in any mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.tag << " " << c.seated);
        // The seated rows use CaptureTruck, which sets its own tag, so the table's tag has no
        // effect on them.
        std::string t = c.seated ? CaptureTruck("Truck", 0.0f) : Truck("Truck", c.tag, 0.0f);
        // The soldier stands at 30, between the waypoints at 10 and 50, so the truck meets him on
        // its last leg.
        LoadMode(c.mode, Road({10, 50}, {t}) + (c.seated ? Standing("S", 30.0f) : ""),
                 R"(, "targetConvoys": ["/ConvoyManager"])");
        Play();
        JeepConvoy& j = *truck("/ConvoyManager/Truck");
        DriveOut(j, 60.0f);
        EXPECT_FALSE(j.go);
        if (c.seated) {
            // Only a capture truck has a collector, hence the guard. It also proves that the
            // hostage was aboard when the mission failed.
            EXPECT_FALSE(j.collector->isEmpty);
        }
        EXPECT_EQ(gm()->State, c.state);
        EXPECT_EQ(gm()->deathType, c.death);
        EXPECT_EQ(gm()->missionComplete, c.complete);
        Again();
    }
}

TEST_F(Convoys, ACaptureTruckSeatsASoldierAndLetsHimGoWhenDestroyedWithOrWithoutANewColumn) {
    struct Case { int respawnCount; bool spawns; };
    // A respawnCount of -1 still yields a new column, while 0 yields none. The soldier must be
    // freed in both cases.
    for (const Case c : {Case{-1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.respawnCount);
        LoadMode(Mode::Convoj,
                 Road({10, 60, 120}, {CaptureTruck("Truck", 0.0f)},
                      R"(, "convoyTemplates": ["OneTruck"], "convoySpawnPoint": "/Spawn", "respawnCount": )" +
                          std::to_string(c.respawnCount)) +
                     Standing("S", 30.0f) + R"(, {"name": "Spawn", "position": [-20, 0.05, 0], "rotation": [0, 90, 0]})");
        Play();
        JeepConvoy& j = *truck("/ConvoyManager/Truck");
        GameObject& man = *h.engine().Find("/S");
        // Polls until he is seated; the ASSERT that follows stops the test if the time ran out
        // first.
        for (float t = 0.0f; t < 40.0f && j.collector->isEmpty; t += 0.1f) h.RunSeconds(0.1f);
        ASSERT_FALSE(j.collector->isEmpty);
        EXPECT_EQ(j.target.get(), nullptr);  // seated, he is no longer chased
        // Being seated takes the "Soldier" tag off him, and the truck's destruction has to give it
        // back.
        EXPECT_FALSE(man.CompareTag("Soldier"));
        h.RunSeconds(2.0f);
        // Waypoint 0 at 10 was passed before the soldier at 30 was reached, so the truck goes on
        // to index 1 at 60.
        EXPECT_EQ(j.targetTr.get(), convoy()->waypoints[1].get());  // back on the road

        j.AddDamage(-100.0f);
        h.Frames(2);
        EXPECT_TRUE(j.isKilled);
        EXPECT_TRUE(man.CompareTag("Soldier"));
        // Without a parent his active state no longer depends on the destroyed truck.
        EXPECT_EQ(man.parent(), nullptr);
        EXPECT_TRUE(man.activeInHierarchy());
        EXPECT_EQ(convoy()->IsAlive(), c.spawns);
        // The count is 1 either way: a replacement has taken the place of the old truck, or the
        // destroyed one is still listed. The identity check below tells them apart.
        EXPECT_EQ(convoy()->MemberCount(), 1);
        if (c.spawns) {
            EXPECT_NE(convoy()->members[0].get(), &j.gameObject());
        }
        Again();
    }
}

TEST_F(Convoys, AColumnDestroyedIsRespawnedWhileItsCountLasts) {
    // The friend's road runs to 200, too far to be finished during the test, so the mission stays
    // open while the ambush is dealt with.
    LoadMode(Mode::Escort,
             Road({10, 200}, {Truck("Friend", "Player", 0.0f)}) +
                 Road({}, {}, R"(, "convoyTemplates": ["TestColumn"], "convoySpawnPoint": "/Spawn", "respawnCount": 1)", "Ambush") +
                 R"(, {"name": "Spawn", "position": [-30, 0.05, 0], "rotation": [0, 90, 0]})",
             R"(, "targetConvoys": ["/ConvoyManager"], "enemiConvoys": ["/Ambush"])");
    Play(2);
    // Placed empty, the rule finds it down at once and calls the next column.
    ConvoyManager& ambush = *convoy("Ambush");
    ASSERT_EQ(ambush.MemberCount(), 2);
    EXPECT_TRUE(ambush.IsAlive());
    // The first column has already used up the single respawn.
    EXPECT_EQ(ambush.respawnCount, 0);
    EXPECT_NEAR(ambush.members[0]->position().x, -30.0f, 0.5f);
    h.RunSeconds(3.0f);
    // This convoy was placed with an empty waypoint list, yet its truck must cover more than 1
    // unit in 3 seconds.
    EXPECT_GT(ambush.members[0]->position().x, -29.0f);  // it drives the road
    for (const Ref<GameObject>& m : ambush.members) m->GetComponent<JeepConvoy>()->AddDamage(-100.0f);
    h.Frames(2);
    EXPECT_EQ(ambush.GetKilledMemberCount(), 2);
    EXPECT_FALSE(ambush.IsAlive());
    // The two destroyed trucks stay listed, so the size of the list does not tell how many are
    // alive.
    EXPECT_EQ(ambush.MemberCount(), 2);  // no more columns
    EXPECT_EQ(gm()->State, eState::inprogress);
}

TEST_F(Convoys, EscortFailsWhenTheFriendsAreDestroyedAndIsWonWhenAllArrive) {
    struct Case { int killed; eState state; int saved; };
    // Losing one of two friends still allows a win with saved at 1; losing both fails the mission.
    for (const Case c : {Case{0, eState::success, 2}, Case{1, eState::success, 1}, Case{2, eState::failed, 0}}) {
        SCOPED_TRACE(c.killed);
        LoadMode(Mode::Escort, Road({10, 30}, {Truck("A", "Player", 0.0f), Truck("B", "Player", -5.0f)}) + Enemy("E"),
                 R"(, "targetConvoys": ["/ConvoyManager"])");
        Play();
        // Indexing the map inserts a default entry when the truck was not announced, so this
        // compares a value. The reload test uses count where absence matters.
        EXPECT_EQ(rec()->shown[h.engine().Find("/ConvoyManager/A")], eRelation::eR_Protect);
        for (int i = 0; i < c.killed; ++i) truck(i ? "/ConvoyManager/B" : "/ConvoyManager/A")->AddDamage(-100.0f);
        h.Frames(2);
        // The survivors are already counted just after the kills, before any truck has arrived,
        // and the HUD's goal drops with them.
        EXPECT_EQ(gm()->saved, c.saved);
        JeepConvoy& b = *truck("/ConvoyManager/B");
        JeepConvoy& a = *truck("/ConvoyManager/A");
        EXPECT_EQ(hud()->goal, c.saved);
        for (float t = 0.0f; t < 60.0f && (a.go || b.go) && gm()->State == eState::inprogress; t += 0.1f) {
            // The goal must not be met while a living A is still driving. With A destroyed the
            // check passes trivially.
            EXPECT_FALSE(gm()->missionComplete && (!a.isKilled && a.go));
            h.RunSeconds(0.1f);
        }
        if (c.state == eState::success) {
            EXPECT_TRUE(gm()->missionComplete);
            // The arrival sets missionComplete; State turns to success after the helicopter has
            // rested in the base.
            RestInBase();
        }
        EXPECT_EQ(gm()->State, c.state);
        if (c.state == eState::failed) {
            EXPECT_EQ(gm()->deathType, eDeathType::FriendlyConvoyDestroyed);
        }
        Again();
    }
}

TEST_F(Convoys, TheFirstEndStateOfAFrameWinsWhenTwoConvoysGoInIt) {
    struct Case { Mode mode; const char* tag; bool firstEscapes; eDeathType death; };
    const Case cases[] = {
        {Mode::Escort, "Player", false, eDeathType::FriendlyConvoyDestroyed},
        {Mode::AttackSupply, "Convoy", true, eDeathType::convoyleft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The order in targetConvoys decides which convoy counts as first. The second road is
        // given its own name to keep the paths apart.
        LoadMode(c.mode, Road({10, 200}, {Truck("A", c.tag, 0.0f)}) + Road({}, {Truck("B", c.tag, -8.0f)}, "", "Second"),
                 R"(, "targetConvoys": ["/ConvoyManager", "/Second"])");
        Play();
        // Stop takes the place of driving the whole route, so the escape falls in the same frame
        // as the other truck's destruction.
        if (c.firstEscapes) truck("/ConvoyManager/A")->Stop();
        else truck("/ConvoyManager/A")->AddDamage(-100.0f);
        truck("/Second/B")->AddDamage(-100.0f);
        // A single frame, so both events reach the rule together. In the AttackSupply row the
        // escape must win over the kill that follows it in the list.
        h.Frames(1);
        EXPECT_EQ(gm()->State, eState::failed);
        EXPECT_EQ(gm()->deathType, c.death);
        // Later frames see the same two convoys again and must not replace the reason already
        // given.
        h.RunSeconds(3.0f);
        EXPECT_EQ(gm()->State, eState::failed);
        EXPECT_EQ(gm()->deathType, c.death);
        Again();
    }
}

TEST_F(Convoys, AProtectedTruckRestoredByAReloadKeepsItsRelationAndItsModels) {
    LoadMode(Mode::Escort, Road({10, 300}, {Truck("A", "Player", 0.0f)}) + Enemy("E"), R"(, "targetConvoys": ["/ConvoyManager"])");
    Play();
    JeepConvoy& a = *truck("/ConvoyManager/A");
    h.RunSeconds(4.0f);
    MissionCheckpoints::SaveObjects();
    // Read right after the save with no frame between, so it equals the saved position.
    const glm::vec3 at = a.gameObject().position();
    a.AddDamage(-100.0f);
    h.Frames(2);
    ASSERT_TRUE(a.isKilled);
    EXPECT_EQ(rec()->shown.count(&a.gameObject()), 0u);
    // The only protected truck is gone, so the mission has failed, and the reload has to undo that
    // as well as the truck's state.
    ASSERT_EQ(gm()->State, eState::failed);
    // The mission is restored first and the objects after it, with no frame run in between.
    MissionCheckpoints::LoadCheckpoint(*gm());
    MissionCheckpoints::ResetObjects();
    h.Frames(1);
    EXPECT_FALSE(a.isKilled);
    EXPECT_TRUE(a.gameObject().activeInHierarchy());
    EXPECT_TRUE(a.alive->activeSelf());
    EXPECT_FALSE(a.destroyed->activeSelf());
    // The wreck must hang under the truck again, ready for another destruction.
    EXPECT_EQ(a.destroyed->parent(), &a.gameObject());
    EXPECT_NEAR(glm::distance(a.gameObject().position(), at), 0.0f, 0.2f);
    EXPECT_EQ(rec()->shown[&a.gameObject()], eRelation::eR_Protect);
    EXPECT_FLOAT_EQ(a.life, 50.0f);
    h.RunSeconds(2.0f);
    EXPECT_GT(a.gameObject().position().x, at.x + 1.0f);  // and it drives on
}

}  // namespace
}  // namespace sky::test

/*
 * Builds a complete small rescue mission from JSON text and offers shortcuts to its parts. SetUp
 * registers component types and templates, LoadMission creates the scene, and Play starts the
 * mission; tests call them in that order. The static text helpers produce list items for
 * LoadMission, and their extra arguments are pasted into the JSON as they are. The accessors look
 * objects up anew on each call, so they stay right after the helicopter is replaced or another
 * mission is loaded.
 */
#pragma once
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "Harness.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/RegisterHelicopterTypes.h"
#include "game/mission/GameManager.h"
#include "game/mission/RegisterMissionTypes.h"
#include "game/mission/SaveableObject.h"
#include "game/profile/User.h"
#include "game/rescue/DisableIfNotVisible.h"
#include "game/rescue/ICheckpointScreen.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/RegisterRescueTypes.h"
#include "game/rescue/SafeZone.h"
#include "game/rescue/Soldier.h"
#include "game/rescue/SoldierCollector.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/RootTypes.h"
#include "physics/Collider.h"
#include "physics/PhysicsSystem.h"
#include "physics/RegisterPhysicsTypes.h"
#include "physics/Rigidbody.h"
#include "store/KeyValueStore.h"

namespace sky::test {

// Stands in for the popup layer's checkpoint screen.
struct TestCheckpointScreen : Component, ICheckpointScreen {
    // Counts openings only; closing is ignored, so a test can ask whether the screen was ever
    // requested.
    int shown = 0;
    void ShowCheckpointGUI(SafeZone&) override { ++shown; }
    void CloseCheckpointGUI(bool) override {}
};

// A soldier-rescue mission (mission 1) on flat ground at y = 0 with a box helicopter that
// has a three-seat cabin and a soldiers wake-up sphere, and capsule soldiers.
class RescueFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The next three settings are static and outlive a single test, so they are put into a
        // known state before anything is loaded.
        ControlManager::SetPlatform(false);
        GameManager::infiniteLives = false;
        MissionCheckpoints::Clear();
        auto& t = h.engine().types();
        // Templates and scenes refer to components by type name, so registration comes before the
        // first Define or load.
        RegisterRootTypes(t);
        RegisterPhysicsTypes(t);
        RegisterHelicopterTypes(t);
        RegisterMissionTypes(t);
        RegisterRescueTypes(t);
        t.Add<TestCheckpointScreen>("TestCheckpointScreen");
        physics = std::make_unique<PhysicsSystem>();
        // An empty message means the definition was accepted.
        ASSERT_EQ(h.engine().templates().Define("TestHeli", nlohmann::json::parse(HeliTemplate())).message(), "");
        // Storage names this template in p_dogtag, so it has to exist even in missions without
        // dogtags. A derived fixture may define it again with real components.
        ASSERT_EQ(h.engine().templates().Define("Dogtag", nlohmann::json::parse(R"({"name": "Dogtag"})")).message(), "");
    }
    void TearDown() override {
        // Objects go first, while the physics system their bodies and colliders belong to still
        // exists.
        h.engine().Reset();
        physics.reset();
        MissionCheckpoints::Clear();
        ControlManager::Reset();
    }

    // Three volumes matter to the tests: the solid hull, 2 wide; the cabin trigger, 3 wide; and
    // the wake-up sphere of radius 8. All carry the Player tag, so a zone cannot tell them apart
    // by tag. The type "Sokol" must match the entry in Storage, and the seat paths start at the
    // helicopter's root.
    static std::string HeliTemplate() {
        return R"({"name": "Heli", "tag": "Player", "layer": "Player", "components": [
            {"type": "Rigidbody", "mass": 1, "drag": 0.5, "angularDrag": 2},
            {"type": "Helicopter", "Type": "Sokol", "Purpose": "Cargo", "liftForce": 4, "torqueForce": 2,
             "proTorqueForce": 3, "maxRot": 30, "maxDeTorque": 3, "maxHealth": 90, "playable": "Model",
             "rotorMain": "Model/Rotor", "soldierCollector": "Cabin", "awakeTriggers": ["Awake"]}],
          "children": [
            {"name": "Hull", "tag": "Player", "layer": "Player", "components": [{"type": "Collider", "shape": "Box", "size": [2, 1, 1]}]},
            {"name": "Model", "children": [{"name": "Rotor"}]},
            {"name": "Cabin", "tag": "Player", "layer": "Player", "components": [
                {"type": "Collider", "shape": "Box", "size": [3, 2, 3], "isTrigger": true},
                {"type": "SoldierCollector", "isFriendly": true, "signal": "Cabin/Signal",
                 "slots": [{"position": "Cabin/S0"}, {"position": "Cabin/S1", "isStanding": true}, {"position": "Cabin/S2"}]}],
             "children": [{"name": "S0", "position": [-0.5, 0, 0]}, {"name": "S1", "position": [0, 0, 0]},
                          {"name": "S2", "position": [0.5, 0, 0]}, {"name": "Signal"}]},
            {"name": "Awake", "tag": "Player", "layer": "Player", "components": [
                {"type": "Collider", "shape": "Sphere", "radius": 8, "isTrigger": true},
                {"type": "AwakeTrigger", "awakeType": "Soldiers"}]}]})";
    }

    // A soldier standing at x (JSON list item with a leading comma). extra: more Soldier fields.
    static std::string SoldierAt(const std::string& name, float x, const std::string& extra = "") {
        // The capsule is 1.6 high with its centre at 0.8, so its bottom is at the object's origin
        // and he starts 0.2 above the ground. Freezing z keeps him in the plane of play. The extra
        // text lands inside the Soldier component and needs its own leading comma.
        return R"(, {"name": ")" + name + R"(", "tag": "Soldier", "position": [)" + std::to_string(x) + R"(, 0.2, 0],
            "components": [
              {"type": "Rigidbody", "mass": 1, "constraints": ["FreezeRotationX", "FreezeRotationZ", "FreezePositionZ"]},
              {"type": "Collider", "shape": "Capsule", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0]},
              {"type": "Soldier", "speed": 3, "animRunToHeli": ["run"], "animIdle": ["idle"])" + extra + "}]}";
    }
    // A safe zone: a box volume 8 wide centred at x with its run marker 10 units further on.
    static std::string ZoneAt(const std::string& name, float x, const std::string& extra = "", const std::string& tag = "Untagged") {
        // At x = 20 the volume spans 16 to 24 with the marker at 30. In height it runs from -1 to
        // 5, so a hovering helicopter can be inside without having landed. The extra text goes
        // into the SafeZone component.
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0],
            "components": [{"type": "Collider", "shape": "Box", "size": [8, 6, 8], "center": [0, 2, 0], "isTrigger": true},
                           {"type": "SafeZone")" + extra + R"(}],
            "children": [{"name": "Marker", "position": [10, 0, 0]}]})";
    }

    // gm: more GameManager fields (with a leading comma).
    void LoadMission(const std::string& extra = "", int buildIndex = 3, const std::string& gm = "") {
        // There are two insertion points: gm continues the fields of the GameManager component,
        // while extra continues the list of scene objects after it. The ground's upper edge is at
        // y = 0 from -300 to 300.
        const std::string scene = R"({"name": "Mission", "objects": [
            {"name": "GameRoot", "components": [{"type": "CGame"}]},
            {"name": "Storage", "components": [{"type": "Storage", "p_dogtag": "Dogtag",
                "p_helicopters": [{"type": "Sokol", "template": "TestHeli"}]}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -12]},
            {"name": "Ground", "tag": "Ground", "layer": "Ground", "components": [
                {"type": "GroundPolygon", "points": [[-300, -5], [300, -5], [300, 0], [-300, 0]], "depth": 40}]},
            {"name": "Popups", "components": [{"type": "TestCheckpointScreen"}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "control": "Hold")" + gm + R"(},
                                                   {"type": "CameraManager"}]})" + extra + "]}";
        ASSERT_TRUE(h.LoadScene(scene, buildIndex));
        h.Frames(1);
        // The static pointer must name the screen of the scene just loaded, so it is set after
        // each load.
        CGame::popupLayer = Ref<Component>(screen());
    }
    // The hangar's play action, then settle on the pad.
    void Play(int settleFrames = 30) {
        gm()->PlayFromHangar();
        h.Frames(settleFrames);
    }

    GameManager* gm() { return GameManager::Current(); }
    // Null without a mission controller. The cabin accessor below has no such check and needs a
    // helicopter.
    Helicopter* heli() { return gm() ? gm()->helicopter.get() : nullptr; }
    SoldierCollector* cabin() { return heli()->soldierCollector->GetComponent<SoldierCollector>(); }
    // By name wherever he is now (a seated soldier hangs under a seat).
    Soldier* soldier(const char* name) {
        for (Soldier* s : h.engine().FindObjectsOfType<Soldier>(true))
            if (s->gameObject().name() == name) return s;
        // A wrong name marks the test as failed and returns null, so callers that use the result
        // directly depend on the name being in the scene.
        ADD_FAILURE() << "no soldier " << name;
        return nullptr;
    }
    SafeZone* zone(const char* name) { return h.engine().Find(name)->GetComponent<SafeZone>(); }
    TestCheckpointScreen* screen() { return h.engine().Find("Popups")->GetComponent<TestCheckpointScreen>(); }
    // Seats a soldier at once, as if he had touched the cabin's volume.
    void Board(Soldier& s) {
        // Calls the cabin's trigger handler itself, so a soldier standing at x = 30 is seated
        // without walking or a physics step. Seats fill in list order: the first to board gets S0,
        // the second S1. The cabin has three.
        auto* c = s.gameObject().GetComponent<Collider>();
        cabin()->OnTriggerEnter(*c);
    }
    const char* SeatOf(Soldier& s) {
        GameObject* p = s.gameObject().parent();
        // Empty text for a soldier without a parent, so the result can go straight into a string
        // comparison.
        return p ? p->name().c_str() : "";
    }

    Harness h;
    GameSettings tables;
    test::FreshProfile profile;
    // Initialised from profile, so it has to be declared after it.
    KeyValueStore* store = profile.store();
    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace sky::test

/*
 * Builds a small playable mission for the tests: it registers the component types, defines the
 * helicopter and dogtag templates, and loads a scene written as JSON. A test calls LoadMission,
 * then Play, then holds keys or advances time, and reads results through gm(), heli() and body().
 * Static settings are put back in SetUp and TearDown because they outlive a single test.
 */
#pragma once
#include <memory>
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
#include "game/rescue/RegisterRescueTypes.h"
#include "game/rescue/SafeZone.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/RootTypes.h"
#include "physics/PhysicsSystem.h"
#include "physics/RegisterPhysicsTypes.h"
#include "physics/Rigidbody.h"
#include "store/KeyValueStore.h"

namespace sky::test {

// A mission scene with a root, a store of templates, the controller with its camera, a
// flat ground at y = 0 and a small test helicopter (mass 1, lift 4, so it sinks without input).
class MissionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ControlManager::SetPlatform(false);
        GameManager::infiniteLives = false;
        SaveableObject::Init();
        // Types are registered before any template or scene is loaded, since the JSON names
        // components by these types.
        auto& t = h.engine().types();
        RegisterRootTypes(t);
        RegisterPhysicsTypes(t);
        RegisterHelicopterTypes(t);
        RegisterMissionTypes(t);
        RegisterRescueTypes(t);
        physics = std::make_unique<PhysicsSystem>();
        // Define returns a status whose message is empty on success, so a failure prints its
        // reason here.
        ASSERT_EQ(h.engine().templates().Define("TestHeli", nlohmann::json::parse(HeliTemplate())).message(), "");
        ASSERT_EQ(h.engine().templates().Define("Dogtag", nlohmann::json::parse(R"({"name": "Dogtag"})")).message(), "");
    }
    void TearDown() override {
        // The scene goes first, while the physics system its bodies belong to still exists.
        h.engine().Reset();
        physics.reset();
        ControlManager::Reset();
    }

    // extraHeliFields goes straight after the last Helicopter field, so it must begin with a
    // comma.
    static std::string HeliTemplate(const std::string& extraHeliFields = "") {
        // Lift 4 on mass 1 is below gravity's 9.81, so hovering takes input. The collider sits on
        // Hull, apart from Model, which is the part the auto turn rotates.
        return R"({"name": "Heli", "tag": "Player", "layer": "Player", "components": [
            {"type": "Rigidbody", "mass": 1, "drag": 0.5, "angularDrag": 2},
            {"type": "Helicopter", "Type": "Sokol", "Purpose": "Cargo", "liftForce": 4, "torqueForce": 2,
             "proTorqueForce": 3, "maxRot": 30, "maxDeTorque": 3, "maxHealth": 90, "playable": "Model",
             "rotorMain": "Model/Rotor")" + extraHeliFields + R"(}],
          "children": [
            {"name": "Hull", "tag": "Player", "layer": "Player", "components": [{"type": "Collider", "shape": "Box", "size": [2, 1, 1]}]},
            {"name": "Model", "children": [{"name": "Rotor"}]}]})";
    }

    // extra: more objects (JSON list items, each with a leading comma); gm: more GameManager fields.
    void LoadMission(int buildIndex = 3, const std::string& extra = "", const std::string& gm = "") {
        // The ground's top edge is at y = 0 and runs from x = -300 to 300, wide enough for the
        // sideways flights.
        const std::string scene = R"({"name": "Mission", "objects": [
            {"name": "GameRoot", "components": [{"type": "CGame"}]},
            {"name": "Storage", "components": [{"type": "Storage", "p_dogtag": "Dogtag",
                "p_helicopters": [{"type": "Sokol", "template": "TestHeli"}]}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -12]},
            {"name": "Ground", "tag": "Ground", "layer": "Ground", "components": [
                {"type": "GroundPolygon", "points": [[-300, -5], [300, -5], [300, 0], [-300, 0]], "depth": 40}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "control": "Hold")" + gm + R"(},
                                                   {"type": "CameraManager"}]})" + extra + "]}";
        // A failed ASSERT leaves only this function; the calling test goes on, so it may then meet
        // a null controller.
        ASSERT_TRUE(h.LoadScene(scene, buildIndex));
        // One frame lets the loaded components start before a test looks at them.
        h.Frames(1);
    }
    // The hangar's play action, then settle on the pad.
    void Play(int settleFrames = 30) {
        gm()->PlayFromHangar();
        h.Frames(settleFrames);
    }
    void Hold(const char* key, float seconds) {
        h.KeyDown(key);
        h.RunSeconds(seconds);
        h.KeyUp(key);
        // The extra frame lets the game see the release before the caller checks anything.
        h.Frames(1);
    }
    void HoldBoth(float seconds) {
        h.KeyDown("Left Ctrl");
        h.KeyDown("Right Ctrl");
        h.RunSeconds(seconds);
        h.KeyUp("Left Ctrl");
        h.KeyUp("Right Ctrl");
        h.Frames(1);
    }

    // Looked up on each call, because loading another mission in the same test replaces the
    // controller.
    GameManager* gm() { return GameManager::Current(); }
    // Null without a controller, and body() passes that on; pos() does not check and needs a
    // loaded helicopter.
    Helicopter* heli() { return gm() ? gm()->helicopter.get() : nullptr; }
    Rigidbody* body() { return heli() ? heli()->rigidbody() : nullptr; }
    glm::vec3 pos() { return heli()->gameObject().position(); }

    Harness h;
    GameSettings tables;
    test::FreshProfile profile;
    // Initialised from profile, so it must stay declared after it.
    KeyValueStore* store = profile.store();
    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace sky::test

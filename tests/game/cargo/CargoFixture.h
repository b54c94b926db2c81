#pragma once
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "core/Resources.h"
#include "game/cargo/Cargo.h"
#include "game/cargo/CargoCollector.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/SafeZone.h"
#include "game/root/GameSettings.h"
#include "physics/Collider.h"
#include "physics/FixedJoint.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"

namespace sky::test {

// Mission 3's mode on flat ground at y = 0, with the game's own helicopter, rope and crate
// templates. The helicopter is held kinematic, so a test flies it by placing it.
class CargoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        ControlManager::SetPlatform(false);
        GameManager::infiniteLives = false;
        MissionCheckpoints::Clear();
        Cargo::Xs.clear();
        RegisterGameTypes(h.engine().types());
    }
    void TearDown() override {
        h.engine().Reset();
        MissionCheckpoints::Clear();
        ControlManager::Reset();
    }

    // A crate of a kind (a Cargo template) standing at x; extra: more overrides.
    static std::string CrateAt(const std::string& name, const std::string& kind, float x, const std::string& overrides = "") {
        return R"(, {"template": "Cargo/)" + kind + R"(", "name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, 0])" + (overrides.empty() ? "" : R"(, "overrides": {)" + overrides + "}") + "}";
    }
    // A zone 10 wide and 8 high centred at x, standing on the ground.
    static std::string ZoneAt(const std::string& name, float x, const std::string& tag = "Untagged", bool checkpoint = false) {
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0],
            "components": [{"type": "Collider", "shape": "Box", "size": [10, 8, 10], "center": [0, 4, 0], "isTrigger": true},
                           {"type": "SafeZone", "isCheckpoint": )" + (checkpoint ? "true" : "false") + R"(}],
            "children": [{"name": "Marker", "position": [6, 0, 0]}]})";
    }

    void LoadMission(const std::string& objects) {
        const std::string scene = R"({"name": "Mission3", "objects": [
            {"name": "GameRoot", "components": [{"type": "CGame"}]},
            {"template": "Mission/Storage"},
            {"name": "GameManager", "position": [0, 2.5, 0], "components": [
                {"type": "GameManager", "control": "Hold", "p_ropes": ["Cargo/Rope", "Cargo/Rope"]}, {"type": "CameraManager"}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4, -14], "components": [{"type": "Camera"}]},
            {"name": "Ground", "tag": "Ground", "layer": "Ground", "components": [
                {"type": "GroundPolygon", "points": [[-300, -5], [300, -5], [300, 0], [-300, 0]], "depth": 40}]})" +
                                  objects + "]}";
        ASSERT_TRUE(h.LoadScene(scene, static_cast<int>(eApplicationLevel::mission1) + 2));
        h.Frames(1);
        ASSERT_NE(heli(), nullptr);
        ASSERT_NE(hook(), nullptr);
    }
    // Play starts; the helicopter climbs to y 12, flies over to x and comes down to y.
    void PlayAndHover(float x, float y) {
        gm()->PlayFromHangar();
        heli()->rigidbody()->SetKinematic(true);
        MoveTo({heli()->gameObject().position().x, 12.0f}, 6.0f);
        MoveTo({x, 12.0f}, 6.0f);
        h.RunSeconds(4.0f);  // the rope stops swinging
        MoveTo({x, y}, 3.0f);
    }
    void HoverAt(float x, float y) { MoveTo({x, y}, 3.0f); }
    // Flies from where it is to x at speed, level, a frame at a time.
    void FlyTo(float x, float speed) { MoveTo({x, heli()->gameObject().position().y}, speed); }
    void MoveTo(glm::vec2 to, float speed) {
        const float dt = 1.0f / 60.0f;
        glm::vec3 p = heli()->gameObject().position();
        for (glm::vec2 d = to - glm::vec2(p); glm::length(d) > 1e-3f; d = to - glm::vec2(p)) {
            const float step = std::min(glm::length(d), speed * dt);
            p += glm::vec3(glm::normalize(d) * step, 0.0f);
            heli()->gameObject().SetPosition(p);
            h.Frames(1, dt);
        }
    }

    GameManager* gm() { return GameManager::Current(); }
    Helicopter* heli() { return gm() ? gm()->helicopter.get() : nullptr; }
    CargoCollector* hook() { return CargoCollector::Find(); }
    Cargo* crate(const std::string& name) {
        GameObject* o = h.engine().Find(name);
        return o ? o->GetComponent<Cargo>() : nullptr;
    }
    SafeZone* zone(const std::string& name) { return h.engine().Find(name)->GetComponent<SafeZone>(); }
    glm::vec3 hookAt() { return hook()->gameObject().position(); }
    // The height at which the hanging hook's volume (1.1 round, 0.2 below the hook, which
    // hangs 5.8 below the helicopter) reaches `gap` above a crate's lid.
    float HoverOver(const std::string& name, float gap) {
        const GameObject& o = crate(name)->gameObject();
        const Collider* box = o.GetComponent<Collider>();
        return o.position().y + box->center.y + box->size.y / 2 + 1.3f + 5.8f + gap;
    }

    Harness h;
    GameSettings tables;
    FreshProfile profile;
    PhysicsSystem physics;
};

}  // namespace sky::test

#pragma once
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "Harness.h"
#include "MissionScene.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/root/GameSettings.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"

namespace sky::test {

// A mission map as the game loads it, with the real HUD; the helicopter can be parked at base,
// out of every fight, while the mission's vehicles do what they do.
class MapMission : public ::testing::Test {
protected:
    void TearDown() override { scene.Unload(); }
    static GameManager* gm() { return MissionScene::gm(); }
    static HUD* hud() { return MissionScene::hud(); }
    GameObject* Find(const std::string& path) { return h.engine().Find(path); }
    void ParkAtBase() {
        gm()->PlayFromHangar();
        h.Frames(2);
        gm()->helicopter->rigidbody()->SetKinematic(true);
        gm()->helicopter->gameObject().SetPosition({0.0f, 1.0f, 0.0f});
    }
    // The ground's height at x, cast down from `from` (under anything that stands over a road).
    static float GroundAt(float x, float from = 60.0f) {
        RaycastHit hit;
        return Physics::Raycast({x, from, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 200.0f, 1u << 9) ? hit.point.y : -1e9f;
    }
    // Runs whole seconds until `done` holds or `seconds` have passed.
    template <class F> void RunUntil(float seconds, F done) {
        for (float t = 0.0f; t < seconds && !done(); t += 1.0f) h.RunSeconds(1.0f);
    }

    Harness h;
    FreshProfile profile;
    GameSettings tables;
    PhysicsSystem physics;
    MissionScene scene{h};
};

}  // namespace sky::test

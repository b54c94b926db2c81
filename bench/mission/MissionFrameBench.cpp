#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/mission/RegisterHelicopterTypes.h"
#include "game/mission/GameManager.h"
#include "game/mission/RegisterMissionTypes.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
#include "game/root/RootTypes.h"
#include "input/Input.h"
#include "physics/PhysicsSystem.h"
#include "physics/RegisterPhysicsTypes.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

// A mission scene in flight: root, store, controller with camera, a long ground with 40
// hills, water, trees and borders; the helicopter climbs and flies right under input.
struct MissionScene {
    GameSettings tables;
    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    std::unique_ptr<PhysicsSystem> physics;

    MissionScene() {
        Engine& e = Engine::Instance();
        e.Reset();
        Time::Reset();
        Input::Reset();
        User::ResetToInitial();
        User::SetStore(store.get());
        RegisterRootTypes(e.types());
        RegisterPhysicsTypes(e.types());
        RegisterHelicopterTypes(e.types());
        RegisterMissionTypes(e.types());
        physics = std::make_unique<PhysicsSystem>();
        e.templates().Define("BenchHeli", nlohmann::json::parse(R"({"name": "Heli", "tag": "Player", "layer": "Player",
            "components": [{"type": "Rigidbody", "mass": 1, "drag": 0.5, "angularDrag": 2},
              {"type": "Helicopter", "Type": "Sokol", "liftForce": 4, "torqueForce": 2, "proTorqueForce": 3, "maxRot": 30,
               "maxDeTorque": 3, "maxHealth": 1000000, "playable": "Model", "rotorMain": "Model/Rotor"}],
            "children": [{"name": "Hull", "tag": "Player", "layer": "Player", "components": [{"type": "Collider", "size": [2, 1, 1]}]},
                         {"name": "Model", "children": [{"name": "Rotor"}]}]})"));
        std::string objects = R"({"name": "GameRoot", "components": [{"type": "CGame"}]},
            {"name": "Storage", "components": [{"type": "Storage", "p_helicopters": [{"type": "Sokol", "template": "BenchHeli"}]}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -12]},
            {"name": "GameManager", "components": [{"type": "GameManager", "control": "Hold"}, {"type": "CameraManager"}]})";
        for (int i = 0; i < 40; ++i) {
            const std::string x = std::to_string(-400 + i * 20);
            objects += R"(, {"name": "Ground)" + std::to_string(i) + R"(", "tag": "Ground", "layer": "Ground", "position": [)" + x +
                       R"(, 0, 0], "components": [{"type": "GroundPolygon", "points": [[0, -5], [20, -5], [20, 0], [12, 0], [10, 2], [8, 0], [0, 0]]}]})";
        }
        objects += R"(, {"name": "Water", "position": [60, -2, 0], "components": [{"type": "Collider", "size": [20, 3, 10], "isTrigger": true}, {"type": "Water"}]},
            {"name": "Trees", "position": [120, 3, 0], "components": [{"type": "Collider", "size": [30, 2, 10], "isTrigger": true}, {"type": "TreeBarrier"}]},
            {"name": "BorderL", "position": [-390, 10, 0], "components": [{"type": "Collider", "size": [10, 60, 10], "isTrigger": true}, {"type": "Border"}]})";
        const std::string err = e.LoadSceneFromText(R"({"name": "Mission", "objects": [)" + objects + "]}", "bench", 3);
        if (!err.empty()) throw std::runtime_error(err);
        Frame();
        GameManager::Current()->PlayFromHangar();
        Input::KeyDown(KeyCode::FromName("Right Ctrl"));
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~MissionScene() {
        Engine::Instance().Reset();
        physics.reset();
        User::SetStore(nullptr);
    }
    void Frame() {
        Input::BeginFrame();
        Engine::Instance().Frame(1.0f / 60.0f);
    }
};

void BM_MissionFrame(benchmark::State& state) {
    MissionScene scene;
    for (auto _ : state) scene.Frame();
    state.counters["inprogress"] = GameManager::Current() && GameManager::Current()->IsInProgress() ? 1 : 0;
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();

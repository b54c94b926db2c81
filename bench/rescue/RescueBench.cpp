/*
 * Times a crowded rescue mission in two ways, as whole engine frames and as a checkpoint snapshot
 * with its reset, each with 50 and 200 soldiers. RescueScene clears the shared engine, clock,
 * input, profile and checkpoint state, loads a scene from generated JSON and plays it until the
 * soldiers are on the move. Its destructor detaches that state again. Both benchmarks build the
 * scene before their loop, so setup is not timed. The state is process-wide, so two RescueScene
 * objects must not be alive together.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/mission/GameManager.h"
#include "game/mission/RegisterHelicopterTypes.h"
#include "game/mission/RegisterMissionTypes.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/RegisterRescueTypes.h"
#include "game/rescue/Soldier.h"
#include "game/root/GameSettings.h"
#include "game/root/RootTypes.h"
#include "input/Input.h"
#include "physics/PhysicsSystem.h"
#include "physics/RegisterPhysicsTypes.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

// A rescue mission in play with `soldiers` capsule soldiers spread along flat ground; half of
// them already delivered and running to safety (ground-snapped every frame).
struct RescueScene {
    GameSettings tables;
    // User holds a raw pointer to this store, which is why the destructor clears that pointer
    // before the members go.
    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    std::unique_ptr<PhysicsSystem> physics;

    // The order matters: clear the shared state, register types, create physics, define the
    // helicopter, load the scene, then start play. Later steps refer by name or pointer to what
    // earlier ones set up.
    explicit RescueScene(int soldiers) {
        Engine& e = Engine::Instance();
        e.Reset();
        Time::Reset();
        Input::Reset();
        User::ResetToInitial();
        User::SetStore(store.get());
        MissionCheckpoints::Clear();
        // Templates and scenes name their components by type, such as "Rigidbody" or "Soldier", so
        // registration comes before any JSON is handed over.
        RegisterRootTypes(e.types());
        RegisterPhysicsTypes(e.types());
        RegisterHelicopterTypes(e.types());
        RegisterMissionTypes(e.types());
        RegisterRescueTypes(e.types());
        physics = std::make_unique<PhysicsSystem>();
        e.templates().Define("BenchHeli", nlohmann::json::parse(R"({"name": "Heli", "tag": "Player", "layer": "Player",
            "components": [{"type": "Rigidbody", "mass": 1, "drag": 0.5, "angularDrag": 2},
              {"type": "Helicopter", "Type": "Sokol", "liftForce": 4, "maxHealth": 1000000, "playable": "Model",
               "rotorMain": "Model/Rotor", "soldierCollector": "Cabin"}],
            "children": [{"name": "Hull", "tag": "Player", "layer": "Player", "components": [{"type": "Collider", "size": [2, 1, 1]}]},
                         {"name": "Model", "children": [{"name": "Rotor"}]},
                         {"name": "Cabin", "components": [{"type": "Collider", "size": [3, 2, 3], "isTrigger": true},
                           {"type": "SoldierCollector", "isFriendly": true, "slots": [{"position": "Cabin/S0"}]}],
                          "children": [{"name": "S0"}]}]})")).message();
        // Storage refers to the BenchHeli template defined above. The ground's top edge is at y 0
        // and runs from x -3000 to 3000, which takes in both the soldiers and the far-off Zone.
        std::string objects = R"({"name": "GameRoot", "components": [{"type": "CGame"}]},
            {"name": "Storage", "components": [{"type": "Storage", "p_helicopters": [{"type": "Sokol", "template": "BenchHeli"}]}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -12]},
            {"name": "Ground", "tag": "Ground", "layer": "Ground", "components": [
                {"type": "GroundPolygon", "points": [[-3000, -5], [3000, -5], [3000, 0], [-3000, 0]], "depth": 40}]},
            {"name": "Zone", "position": [-2000, 0, 0], "children": [{"name": "Marker", "position": [-10, 0, 0]}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "control": "Hold"}, {"type": "CameraManager"}]})";
        // Each entry starts with its own comma because it continues the list above, so zero
        // soldiers still gives valid JSON. Soldiers stand 4 apart from x 20: with 200 of them the
        // last is at 20 + 199 * 4 = 816.
        for (int i = 0; i < soldiers; ++i)
            objects += R"(, {"name": "S)" + std::to_string(i) + R"(", "tag": "Soldier", "position": [)" +
                       std::to_string(20 + i * 4) + R"(, 0.2, 0], "components": [
                {"type": "Rigidbody", "constraints": ["FreezeRotationX", "FreezeRotationZ", "FreezePositionZ"]},
                {"type": "Collider", "shape": "Capsule", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0]},
                {"type": "Soldier", "speed": 3, "animRunToHeli": ["run"], "animIdle": ["idle"]}]})";
        const std::string err = e.LoadSceneFromText(R"({"name": "Mission", "objects": [)" + objects + "]}", "bench", 3).message();
        // Throwing stops the run, so a scene that failed to load is not timed as if it were a fast
        // one.
        if (!err.empty()) throw std::runtime_error(err);
        // One frame runs before play starts, because the next line uses GameManager::Current()
        // without a null check and needs the scene's manager to be in place.
        Frame();
        GameManager::Current()->PlayFromHangar();
        GameObject* zone = e.Find("Zone");
        // Every second soldier found is sent off: 25 of 50, or 100 of 200. The zone is at x -2000
        // and the nearest soldier starts at 20, so the way there is over 2000 units long.
        int i = 0;
        for (Soldier* s : e.FindObjectsOfType<Soldier>())
            if (i++ % 2 == 0) s->BeSaved(*zone);
        for (int f = 0; f < 10; ++f) Frame();
    }
    // The engine is reset while physics and the store still exist, so objects being torn down can
    // still reach them. The store itself goes last, as a member, after User has let go of it.
    ~RescueScene() {
        Engine::Instance().Reset();
        physics.reset();
        MissionCheckpoints::Clear();
        User::SetStore(nullptr);
    }
    // The fixed step of 1/60 second makes each frame simulate the same span of time however long
    // it takes to run.
    void Frame() {
        Input::BeginFrame();
        Engine::Instance().Frame(1.0f / 60.0f);
    }
};

// One frame of a crowded rescue mission. Target: well under 2 ms for 200 soldiers.
void BM_RescueFrame(benchmark::State& state) {
    RescueScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_RescueFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// A checkpoint snapshot followed by the reload's reset walk. Target: under 1 ms for 200 soldiers.
void BM_SnapshotAndReset(benchmark::State& state) {
    RescueScene scene(static_cast<int>(state.range(0)));
    // No engine frame runs between the two calls or between iterations, so the time is that of the
    // two walks alone.
    for (auto _ : state) {
        MissionCheckpoints::SaveObjects();
        MissionCheckpoints::ResetObjects();
    }
}
BENCHMARK(BM_SnapshotAndReset)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/combat/Ammo.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/RegisterHelicopterTypes.h"
#include "game/mission/RegisterMissionTypes.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/RegisterRescueTypes.h"
#include "game/root/GameSettings.h"
#include "game/root/RootTypes.h"
#include "input/Input.h"
#include "physics/PhysicsSystem.h"
#include "physics/RegisterPhysicsTypes.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

// The helicopter hovering over a row of 12 tough targets, three door mounts firing slow
// shots so about 150 are in flight at once, and a rocket's blast among the targets every second.
struct FireScene {
    GameSettings tables;
    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    std::unique_ptr<PhysicsSystem> physics;
    Ammo* rocket = nullptr;
    Helicopter* heli = nullptr;
    int frame = 0;

    FireScene() {
        Engine& e = Engine::Instance();
        e.Reset();
        Time::Reset();
        Input::Reset();
        User::ResetToInitial();
        User::SetStore(store.get());
        MissionCheckpoints::Clear();
        RegisterRootTypes(e.types());
        RegisterPhysicsTypes(e.types());
        RegisterHelicopterTypes(e.types());
        RegisterMissionTypes(e.types());
        RegisterRescueTypes(e.types());
        physics = std::make_unique<PhysicsSystem>();
        Define(e, "Shot", R"({"name": "Shot", "tag": "Projectile", "layer": "PlayerProjectile", "active": false, "components": [
            {"type": "Rigidbody", "mass": 0.1, "isKinematic": true, "useGravity": false},
            {"type": "Collider", "shape": "Capsule", "direction": "Z", "radius": 0.1, "height": 1.2, "isTrigger": true},
            {"type": "Ammo", "Type": "MinimiDoorMounted", "speed": 6, "life": 2.2, "damage": 1}]})");
        std::string shots;
        for (int i = 0; i < 90; ++i) shots += std::string(i ? ", " : "") + R"({"template": "Shot"})";
        Define(e, "Gun", R"({"name": "Gun", "layer": "DynamicEnemy", "components": [
            {"type": "HeliWeapon", "Type": "MinimiDoorMounted", "rateOfFire": 30, "fireDistance": 30, "fireCone": 3, "ammoBox": "Pool"},
            {"type": "Collider", "shape": "Sphere", "radius": 30, "isTrigger": true}],
            "children": [{"name": "Pool", "children": [)" + shots + "]}]}");
        Define(e, "Heli", R"({"name": "Heli", "tag": "Player", "layer": "Player", "components": [
            {"type": "Rigidbody", "mass": 1, "isKinematic": true},
            {"type": "Helicopter", "Type": "Sokol", "Purpose": "Cargo", "maxHealth": 1000000, "playable": "Model",
             "rotorMain": "Model/Rotor", "MainWeaponPositions": [[-1, 0, 0], [1, 0, 0], [0, -0.5, -1]]}],
            "children": [{"name": "Hull", "tag": "Player", "layer": "Player", "components": [{"type": "Collider", "size": [2, 1, 1]}]},
                         {"name": "Model", "children": [{"name": "Rotor"}]}]})");
        Define(e, "Rocket", R"({"name": "Rocket", "tag": "Projectile", "layer": "PlayerProjectile", "active": false, "components": [
            {"type": "Rigidbody", "mass": 0.1, "isKinematic": true, "useGravity": false},
            {"type": "Collider", "shape": "Capsule", "direction": "Z", "radius": 0.2, "height": 1.6, "isTrigger": true},
            {"type": "Ammo", "Type": "Rocket", "speed": 0, "life": 100, "damage": 1, "areaDamageRadius": 8}]})");
        std::string objects = R"({"name": "GameRoot", "components": [{"type": "CGame"}]},
            {"name": "Storage", "components": [{"type": "Storage", "p_helicopters": [{"type": "Sokol", "template": "Heli"}],
                "p_weapons": [{"type": "MinimiDoorMounted", "template": "Gun"}]}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -12]},
            {"name": "Ground", "tag": "Ground", "layer": "Ground", "components": [
                {"type": "GroundPolygon", "points": [[-3000, -5], [3000, -5], [3000, 0], [-3000, 0]], "depth": 40}]},
            {"name": "Blast", "position": [0, 50, 0], "children": [{"template": "Rocket"}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "control": "Hold"}, {"type": "CameraManager"}]})";
        for (int i = 0; i < 12; ++i)
            objects += R"(, {"name": "T)" + std::to_string(i) + R"(", "tag": "Tank", "layer": "Enemy", "position": [)" +
                       std::to_string(-22 + i * 4) + R"(, 1, 0], "components": [
                {"type": "Collider", "size": [2, 2, 2]}, {"type": "TargetDummy", "health": 1e12}]})";
        const std::string err = e.LoadSceneFromText(R"({"name": "Mission", "objects": [)" + objects + "]}", "bench", 3).message();
        if (!err.empty()) throw std::runtime_error(err);
        Frame();  // the root reads the profile here
        User::ActLevel = 5;
        User::SetActDoorWeaponType(WeaponInfo::eType::MinimiDoorMounted);
        GameManager::Current()->PlayFromHangar();
        GameManager::Current()->helicopter->gameObject().SetPosition({0, 14, 0});
        GameObject* r = e.Find("Blast")->children().front();
        r->SetActive(true);
        rocket = r->GetComponent<Ammo>();
        heli = GameManager::Current()->helicopter.get();
        for (int f = 0; f < 300; ++f) Frame();
    }
    ~FireScene() {
        Engine::Instance().Reset();
        physics.reset();
        MissionCheckpoints::Clear();
        User::SetStore(nullptr);
    }
    static void Define(Engine& e, const char* name, const std::string& text) {
        const std::string err = e.templates().Define(name, nlohmann::json::parse(text)).message();
        if (!err.empty()) throw std::runtime_error(err);
    }
    void Frame() {
        Input::BeginFrame();
        if (heli) heli->ammo[WeaponInfo::eType::MinimiDoorMounted] = 1000;  // the fight never runs dry
        Engine::Instance().Frame(1.0f / 60.0f);
        if (rocket && ++frame % 60 == 0) rocket->AreaDamage({0.0f, 1.0f, 0.0f}, nullptr);
    }
    int InFlight() const {
        int n = 0;
        for (Ammo* a : Engine::Instance().FindObjectsOfType<Ammo>()) n += a->isActive;
        return n;
    }
};

// One frame of the helicopter's fire: logic and physics, no drawing. Target: median under 0.35 ms.
void BM_HelicopterFireFrame(benchmark::State& state) {
    FireScene scene;
    for (auto _ : state) scene.Frame();
    state.counters["in_flight"] = scene.InFlight();
}
BENCHMARK(BM_HelicopterFireFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sky

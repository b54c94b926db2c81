/*
 * Measures the frame cost of a gunfight, once against passive targets and once against enemies
 * that shoot back. The scene is built from JSON text: templates are defined first, then the
 * mission that uses them is loaded, the helicopter leaves the hangar and five seconds of play run
 * before timing starts. After that the timed loop only advances frames. The engine, input, clock
 * and profile are shared by the whole process, so each scene resets them when it is built and lets
 * go of its own store and physics when it ends.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/combat/Ammo.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyWeapon.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/root/GameSettings.h"
#include "input/Input.h"
#include "physics/PhysicsSystem.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

// The helicopter hovering over a row of 12 tough targets, three door mounts firing slow
// shots so about 150 are in flight at once, and a rocket's blast among the targets every second.
// With enemies, the targets are the game's jeeps, trucks and tanks, awake and firing back,
// beside three gun nests and three rocket sites.
struct FireScene {
    GameSettings tables;
    // The profile is given a plain pointer to this store, so the destructor has to detach it
    // before the member goes away.
    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    std::unique_ptr<PhysicsSystem> physics;
    // This and heli stay null until the constructor has found the objects, and Frame tests both
    // because it already runs once before that.
    Ammo* rocket = nullptr;
    Helicopter* heli = nullptr;
    int frame = 0;

    explicit FireScene(bool enemies = false) {
        Engine& e = Engine::Instance();
        Resources::SetRoot(SKYHOOK_ASSETS);
        e.Reset();
        Time::Reset();
        Input::Reset();
        User::ResetToInitial();
        User::SetStore(store.get());
        MissionCheckpoints::Clear();
        RegisterGameTypes(e.types());
        physics = std::make_unique<PhysicsSystem>();
        Define(e, "Shot", R"({"name": "Shot", "tag": "Projectile", "layer": "PlayerProjectile", "active": false, "components": [
            {"type": "Rigidbody", "mass": 0.1, "isKinematic": true, "useGravity": false},
            {"type": "Collider", "shape": "Capsule", "direction": "Z", "radius": 0.1, "height": 1.2, "isTrigger": true},
            {"type": "Ammo", "Type": "MinimiDoorMounted", "speed": 6, "life": 2.2, "damage": 1}]})");
        std::string shots;
        // Joins 90 references to the Shot template with commas, the first without one, to fill the
        // Pool child that the gun names as its ammoBox.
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
                         {"name": "AwakeEnemies", "layer": "DynamicEnemy", "components": [
                             {"type": "Collider", "shape": "Sphere", "radius": 40, "isTrigger": true},
                             {"type": "AwakeTrigger", "awakeType": "Enemies", "keepDistance": 16}]},
                         {"name": "Model", "children": [{"name": "Rotor"}]}]})");
        Define(e, "Rocket", R"({"name": "Rocket", "tag": "Projectile", "layer": "PlayerProjectile", "active": false, "components": [
            {"type": "Rigidbody", "mass": 0.1, "isKinematic": true, "useGravity": false},
            {"type": "Collider", "shape": "Capsule", "direction": "Z", "radius": 0.2, "height": 1.6, "isTrigger": true},
            {"type": "Ammo", "Type": "Rocket", "speed": 0, "life": 100, "damage": 1, "areaDamageRadius": 8}]})");
        // Storage links the weapon and helicopter types to the Gun and Heli templates defined
        // above, and Blast holds the rocket as its child, so these names must match.
        std::string objects = R"({"name": "GameRoot", "components": [{"type": "CGame"}]},
            {"name": "Storage", "components": [{"type": "Storage", "p_helicopters": [{"type": "Sokol", "template": "Heli"}],
                "p_weapons": [{"type": "MinimiDoorMounted", "template": "Gun"}]}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -12]},
            {"name": "Ground", "tag": "Ground", "layer": "Ground", "components": [
                {"type": "GroundPolygon", "points": [[-3000, -5], [3000, -5], [3000, 0], [-3000, 0]], "depth": 40}]},
            {"name": "Blast", "position": [0, 50, 0], "children": [{"template": "Rocket"}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "control": "Hold"}, {"type": "CameraManager"}]})";
        const char* units[] = {"Enemies/Jeep", "Enemies/ArmedTruck", "Enemies/Tank"};
        const char* guns[] = {"Enemies/MGNest", "Enemies/RocketSite"};
        for (int i = 0; i < 12; ++i) {
            // Twelve places 4 apart, from -22 for i = 0 to 22 for i = 11, centred on the
            // helicopter's x of 0.
            const std::string x = std::to_string(-22 + i * 4);
            // Taking i modulo 3 gives four each of jeep, truck and tank. The plain run puts
            // dummies with 1e12 health in the same places, so the blasts do not use them up.
            if (enemies)
                objects += R"(, {"template": ")" + std::string(units[i % 3]) + R"(", "name": "U)" + std::to_string(i) +
                           R"(", "position": [)" + x + R"(, 0.1, 0]})";
            else
                objects += R"(, {"name": "T)" + std::to_string(i) + R"(", "tag": "Tank", "layer": "Enemy", "position": [)" + x +
                           R"(, 1, 0], "components": [{"type": "Collider", "size": [2, 2, 2]}, {"type": "TargetDummy", "health": 1e12}]})";
        }
        // The flag is part of the loop condition, so the plain run adds none of these. With
        // enemies, nests and rocket sites alternate from x -20 to 20, set at z 6, beside the row
        // of units at z 0.
        for (int i = 0; enemies && i < 6; ++i)
            objects += R"(, {"template": ")" + std::string(guns[i % 2]) + R"(", "name": "G)" + std::to_string(i) +
                       R"(", "position": [)" + std::to_string(-20 + i * 8) + R"(, 0, 6]})";
        // An empty message means the scene loaded. Anything else throws, so a broken scene is not
        // timed.
        const std::string err = e.LoadSceneFromText(R"({"name": "Mission", "objects": [)" + objects + "]}", "bench", 3).message();
        if (!err.empty()) throw std::runtime_error(err);
        Frame();  // the root reads the profile here
        // These profile values are set after the first frame, so the root's reading of the profile
        // does not replace them, and before PlayFromHangar starts the flight.
        User::ActLevel = 5;
        User::SetActDoorWeaponType(WeaponInfo::eType::MinimiDoorMounted);
        GameManager::infiniteLives = true;
        GameManager::Current()->PlayFromHangar();
        GameManager::Current()->helicopter->gameObject().SetPosition({0, 14, 0});
        // The rocket's template is inactive, so it is switched on by hand. It has speed 0 and
        // serves only as the source of the blasts that Frame sets off.
        GameObject* r = e.Find("Blast")->children().front();
        r->SetActive(true);
        rocket = r->GetComponent<Ammo>();
        heli = GameManager::Current()->helicopter.get();
        // Lives this high keep the guns in the fight through every blast and shot, so the load
        // does not shrink as the benchmark goes on. The units get the same below.
        if (enemies)
            for (EnemyWeapon* w : e.FindObjectsOfType<EnemyWeapon>()) w->lives = w->max_lives = 1e12f;
        if (enemies)
            for (EnemyController* u : e.FindObjectsOfType<EnemyController>()) u->life = u->max_life = 1e12f;
        // 300 frames of 1/60 s are five seconds of fighting, with five blasts, so the timed loop
        // starts with shots already in the air.
        for (int f = 0; f < 300; ++f) Frame();
    }
    ~FireScene() {
        // This is a static flag that would outlast the scene, so it is put back here. The engine
        // is reset while the physics system still exists, and the store is detached last, before
        // the members are destroyed.
        GameManager::infiniteLives = false;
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
        // The count moves only once the rocket is known, because the left side is tested first.
        // Blasts then come on frames 60, 120 and so on, centred at x 0, where the targets at -6,
        // -2, 2 and 6 are closer than the radius of 8.
        if (rocket && ++frame % 60 == 0) rocket->AreaDamage({0.0f, 1.0f, 0.0f}, nullptr);
    }
    int InFlight(bool enemy = false) const {
        int n = 0;
        // Comparing the type test with the flag picks the side: true counts only enemy shots and
        // rockets, false only the rest. Each match adds 1.
        for (Ammo* a : Engine::Instance().FindObjectsOfType<Ammo>())
            n += a->isActive && (a->type == WeaponInfo::eType::Enemy_Shot || a->type == WeaponInfo::eType::Enemy_Rocket) == enemy;
        return n;
    }
    // Enemy weapons switched on and aiming at the helicopter.
    static int Firing() {
        int n = 0;
        for (EnemyWeapon* w : Engine::Instance().FindObjectsOfType<EnemyWeapon>()) n += w->IsEngaged();
        return n;
    }
};

// One frame of the helicopter's fire: logic and physics, no drawing. Target: median under 0.35 ms.
void BM_HelicopterFireFrame(benchmark::State& state) {
    // Built before the loop, so loading and the five seconds of warm-up are not timed.
    FireScene scene;
    for (auto _ : state) scene.Frame();
    // Counted once after the loop, so it shows the last frame's shots and not an average.
    state.counters["in_flight"] = scene.InFlight();
}
BENCHMARK(BM_HelicopterFireFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A fight: 12 units and 6 emplacements awake and firing, 3 mounts firing, about 150 shots in
// flight, a blast every second; logic and physics, no drawing. Target: median under 0.35 ms.
void BM_CombatFrame(benchmark::State& state) {
    FireScene scene(true);
    for (auto _ : state) scene.Frame();
    state.counters["in_flight"] = scene.InFlight();
    // Kept apart from in_flight, which leaves enemy shots out, so a fight where the enemies have
    // stopped shooting shows up in the results.
    state.counters["enemy_in_flight"] = scene.InFlight(true);
    state.counters["enemies_firing"] = FireScene::Firing();
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sky

// Mission 6 with two columns of six trucks on its road and an ambush of four jeeps firing at
// the helicopter above them: logic and physics, no drawing. Target: median at most 0.35 ms.
#include <string>

#include <benchmark/benchmark.h>

#include "MissionWorld.h"
#include "core/Euler.h"
#include "core/Templates.h"
#include "game/combat/ConvoyManager.h"
#include "game/combat/EnemyMG.h"
#include "game/combat/JeepConvoy.h"
#include "game/helicopter/Helicopter.h"
#include "physics/Rigidbody.h"

namespace {

using bench::MissionWorld;
constexpr float kDt = 1.0f / 60.0f;

// A column of six supply trucks, the first at the template's origin, the rest behind it.
std::string Column(const std::string& name) {
    std::string trucks, members;
    for (int i = 0; i < 6; ++i) {
        trucks += std::string(i ? ", " : "") + R"({"template": "Convoy/SupplyTruck", "name": "T)" + std::to_string(i) +
                  R"(", "position": [)" + std::to_string(-6.5f * i) + R"(, 0, 0], "rotation": [0, 90, 0]})";
        members += std::string(i ? ", " : "") + "\"T" + std::to_string(i) + "\"";
    }
    return R"({"name": ")" + name + R"(", "components": [{"type": "ConvoyManager", "members": [)" + members +
           R"(]}], "children": [)" + trucks + "]}";
}

void BM_ConvoyFrame(benchmark::State& state) {
    MissionWorld world;
    sky::GameManager::infiniteLives = true;
    sky::GameManager* gm = world.Start(state, 8, "Mission6", "maps/Mission6.tmj");
    if (!gm || !gm->helicopter) return;
    sky::Engine& e = sky::Engine::Instance();
    for (const char* name : {"ColumnA", "ColumnB"})
        if (std::string err = e.templates().Define(name, nlohmann::json::parse(Column(name))).message(); !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
    auto made = e.templates().Create("ColumnA", {52.0f, 0.1f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto second = e.templates().Create("ColumnB", {126.0f, 2.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!made || !second) {
        state.SkipWithError("a column could not be made");
        return;
    }
    for (float x : {96.0f, 102.0f, 108.0f, 114.0f}) {
        auto jeep = e.templates().Create("Enemies/Jeep", {x, 3.0f, 0.0f}, sky::QuatFromEuler({0.0f, -90.0f, 0.0f}));
        if (!jeep) {
            state.SkipWithError(jeep.message().c_str());
            return;
        }
    }
    sky::GameObject& heli = gm->helicopter->gameObject();
    gm->helicopter->rigidbody()->SetKinematic(true);
    heli.SetPosition({88.0f, 9.0f, 0.0f});
    for (int i = 0; i < 2; ++i) {
        sky::Input::BeginFrame();
        e.Frame(kDt);
    }
    // The second column is already past the first waypoint.
    for (sky::GameObject* t : (*second)->children())
        if (auto* j = t->GetComponent<sky::JeepConvoy>()) j->wpIdx = 1;
    for (int i = 0; i < 120; ++i) {
        sky::Input::BeginFrame();
        e.Frame(kDt);
    }
    int n = 0;
    for (auto _ : state) {
        // The helicopter hovers to and fro above the ambush.
        heli.SetPosition({88.0f + 10.0f * static_cast<float>((n % 240) < 120 ? (n % 120) : 120 - (n % 120)) / 120.0f, 9.0f, 0.0f});
        sky::Input::BeginFrame();
        e.Frame(kDt);
        ++n;
    }
    int driving = 0, shots = 0;
    for (sky::JeepConvoy* j : e.FindObjectsOfType<sky::JeepConvoy>()) driving += j->go && !j->IsKilled();
    for (sky::EnemyMG* g : e.FindObjectsOfType<sky::EnemyMG>()) shots += g->shots;
    state.counters["driving"] = driving;
    state.counters["shots"] = shots;
    sky::GameManager::infiniteLives = false;
}
BENCHMARK(BM_ConvoyFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

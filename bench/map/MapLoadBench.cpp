#include <memory>

#include <benchmark/benchmark.h>

#include "GameTypes.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
#include "map/MapLoader.h"
#include "store/KeyValueStore.h"

namespace {

// Mission 1 from its map: the map read and turned into a scene, the shell and every template
// read and compiled afresh, the objects built and adopted. Target: median at most 30 ms.
void BM_MapLoad(benchmark::State& state) {
    auto store = sky::KeyValueStore::InMemory();
    sky::GameSettings tables;
    sky::Resources::SetRoot(SKYHOOK_ASSETS);
    sky::User::SetStore(store.get());
    sky::Engine& e = sky::Engine::Instance();
    RegisterGameTypes(e.types());
    sky::MapLoader::Install(e);
    const sky::SceneEntry mission1{3, "Mission1", "maps/Mission1.tmj"};
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.Reset();
        sky::Time::Reset();
        state.ResumeTiming();
        if (std::string err = e.LoadSceneNow(mission1).message(); !err.empty()) {
            state.SkipWithError(err.c_str());
            break;
        }
        objects = e.objectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
    e.Reset();
    sky::User::SetStore(nullptr);
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

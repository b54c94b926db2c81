#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Autopilot.h"
#include "GameTypes.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
#include "game/screens/HUD.h"
#include "game/screens/Radar.h"
#include "input/Input.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "render/scene/RenderSystem.h"
#include "store/KeyValueStore.h"
#include "ui/UiSystem.h"

namespace {

// Mission 1 loaded as the game loads it, the hangar's play pressed and the autopilot flying,
// with the visibility pass and the UI system the runner has, but no renderer.
struct HudWorld {
    std::unique_ptr<sky::KeyValueStore> store = sky::KeyValueStore::InMemory();
    sky::GameSettings tables;
    sky::PhysicsSystem physics;
    sky::RenderSystem visibility{nullptr};
    sky::FontLibrary fonts{sky::FontLibrary::DefaultDirectory()};
    sky::UiSystem ui{fonts};
    Autopilot pilot{false};
    sky::GameManager* gm = nullptr;

    bool Start(benchmark::State& state) {
        sky::Resources::SetRoot(SKYHOOK_ASSETS);
        sky::Engine& e = sky::Engine::Instance();
        e.Reset();
        sky::Time::Reset();
        sky::Input::Reset();
        RegisterGameTypes(e.types());
        sky::MapLoader::Install(e);
        sky::User::SetStore(store.get());
        e.AddSystem(&visibility);
        e.AddSystem(&ui);
        e.SetSceneList({{3, "Mission1", "maps/Mission1.tmj"}});
        if (std::string err = e.LoadSceneNow(e.sceneList()[0]).message(); !err.empty()) {
            state.SkipWithError(err.c_str());
            return false;
        }
        e.Frame(1.0f / 60.0f);
        gm = sky::GameManager::Current();
        if (!gm || !gm->hudObject) {
            state.SkipWithError("no GameManager with a HUD in the scene");
            return false;
        }
        gm->PlayFromHangar();
        // Take off and fly out towards the first group.
        for (int i = 0; i < 600; ++i) Frame();
        return true;
    }
    // One 1/60 s frame as the runner makes it, the HUD's quads built as its draw would.
    void Frame() {
        sky::Input::BeginFrame();
        pilot.Drive();
        sky::Engine::Instance().Frame(1.0f / 60.0f);
        ui.Build();
    }
    void Count(benchmark::State& state) const {
        const auto* hud = gm ? gm->hudObject->GetComponent<sky::HUD>() : nullptr;
        state.counters["quads"] = static_cast<double>(ui.mesh().quadCount());
        state.counters["blips"] = hud && hud->radar ? static_cast<double>(hud->radar->entities.size()) : 0.0;
    }
    ~HudWorld() {
        sky::Engine& e = sky::Engine::Instance();
        e.RemoveSystem(&ui);
        e.RemoveSystem(&visibility);
        e.Reset();
        sky::User::SetStore(nullptr);
    }
};

// A whole frame of mission 1 in flight with the HUD and radar: logic, physics, visibility,
// UI layout and batch building, no GL submit.
void BM_MissionFrameWithHud(benchmark::State& state) {
    HudWorld world;
    if (!world.Start(state)) return;
    for (auto _ : state) world.Frame();
    world.Count(state);
}
BENCHMARK(BM_MissionFrameWithHud)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);

// The HUD's share of that frame: laying the screens out and building their quads once.
void BM_HudBatch(benchmark::State& state) {
    HudWorld world;
    if (!world.Start(state)) return;
    for (auto _ : state) world.ui.Build();
    world.Count(state);
}
BENCHMARK(BM_HudBatch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

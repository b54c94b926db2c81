#include <benchmark/benchmark.h>

#include "Autopilot.h"
#include "MissionWorld.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "game/mission/GameManager.h"
#include "game/screens/HUD.h"
#include "game/screens/Radar.h"
#include "input/Input.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/ScreenView.h"
#include "ui/UiSystem.h"

namespace {

// Mission 1 loaded as the game loads it, the hangar's play pressed and the autopilot flying,
// with the visibility pass and the UI system the runner has, but no renderer.
struct HudWorld {
    sky::FontLibrary fonts{sky::FontLibrary::DefaultDirectory()};
    sky::UiSystem ui{fonts};
    bench::MissionWorld mission;
    Autopilot pilot{false};
    sky::GameManager* gm = nullptr;

    bool Start(benchmark::State& state) {
        gm = mission.Start(state, 3, "Mission1", "maps/Mission1.tmj", &ui);
        if (!gm) return false;
        if (!gm->hudObject) {
            state.SkipWithError("no HUD in the scene");
            return false;
        }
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
    // The UI system leaves the engine before the mission world resets it.
    ~HudWorld() { sky::Engine::Instance().RemoveSystem(&ui); }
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

// The autopilot's look at the screens in flight, which it takes every frame: the HUD's controls.
void BM_ScreenViewInFlight(benchmark::State& state) {
    HudWorld world;
    if (!world.Start(state)) return;
    size_t controls = 0;
    for (auto _ : state) controls = sky::ScreenView::Controls({1280.0f, 720.0f}).size();
    state.counters["controls"] = static_cast<double>(controls);
}
BENCHMARK(BM_ScreenViewInFlight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// One frame of the mission map at 1280x720 with its 38 items while a finger drags it back
// and forth: the engine frame (the map's own step, layout, pointer events) and the batch
// building; the GL submit is not included.
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include "GameTypes.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/SelectMissionGUI.h"
#include "input/Input.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "store/KeyValueStore.h"
#include "ui/UiSystem.h"

namespace {

// Loads the real menu scene with an in-memory profile, waits for the map to arrive, then times
// frames under a moving touch. The profile fields and the asset root have to be set before the
// scene loads.
void BM_UiMapFrame(benchmark::State& state) {
    sky::Resources::SetRoot(SKYHOOK_ASSETS);
    sky::Engine& e = sky::Engine::Instance();
    e.Reset();
    sky::Time::Reset();
    sky::Input::Reset();
    RegisterGameTypes(e.types());
    auto store = sky::KeyValueStore::InMemory();
    sky::User::ResetToInitial();
    sky::User::SetStore(store.get());
    sky::User::ActLevel = 12;
    sky::User::LastLevelPlayed = 12;
    sky::User::started = true;            // the profile above is the one to show
    sky::User::ShowMissionSelect = true;  // the menu scene opens on the map
    sky::GameSettings tables;
    sky::FontLibrary fonts(sky::FontLibrary::DefaultDirectory());
    sky::UiSystem ui(fonts);
    e.AddSystem(&ui);
    e.SetSceneList({{1, "Menu", "scenes/Menu.json"}});
    if (std::string err = e.LoadSceneNow(e.sceneList()[0]).message(); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    auto* menus = dynamic_cast<sky::MenuLayer*>(sky::CGame::menuLayer.get());
    if (!menus) {
        state.SkipWithError("the menu scene has no menu layer");
        return;
    }
    // Objects get one frame to set themselves up before the map is looked for in the menu layer.
    e.Frame(1.0f / 60.0f);
    auto* map = menus->selectMissionGUI ? menus->selectMissionGUI->GetComponent<sky::SelectMissionGUI>() : nullptr;
    if (!map) {
        state.SkipWithError("no mission map");
        return;
    }
    // Runs untimed frames until the map reports that it is there, so its entrance is not measured.
    // The limit of 600 frames, ten simulated seconds, keeps a map that never arrives from hanging
    // the run.
    for (int i = 0; i < 600 && !map->there; ++i) e.Frame(1.0f / 60.0f);

    sky::Input::BeginFrame();
    sky::Input::TouchDown(0, {640, 300});
    e.Frame(1.0f / 60.0f);
    // The finger moves 9 pixels a frame and turns round just past either limit. From 640 it
    // reaches 640 - 49 * 9 = 199, which is below 200, so the next frame goes to 208. The turn on
    // the right comes at 1108.
    float x = 640, dx = -9;
    for (auto _ : state) {
        sky::Input::BeginFrame();
        x += dx;
        if (x < 200 || x > 1100) dx = -dx;
        sky::Input::TouchMove(0, {x, 300});
        e.Frame(1.0f / 60.0f);
        // Build runs after the frame, so the batches reflect the layout and scroll position that
        // this frame produced.
        ui.Build();
        benchmark::DoNotOptimize(ui.mesh().quadCount());
    }
    state.counters["drawCalls"] = static_cast<double>(ui.mesh().runCount());
    state.counters["quads"] = static_cast<double>(ui.mesh().quadCount());
    state.counters["items"] = static_cast<double>(map->selectMissionItemGUIs.size());
    std::printf("Mission map: %zu items, %zu draw calls, %zu quads\n", map->selectMissionItemGUIs.size(), ui.mesh().runCount(),
                ui.mesh().quadCount());
    // The engine and User hold pointers to the local ui and store, so both are detached before the
    // function returns.
    e.RemoveSystem(&ui);
    e.Reset();
    sky::Input::Reset();
    sky::User::SetStore(nullptr);
}
BENCHMARK(BM_UiMapFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

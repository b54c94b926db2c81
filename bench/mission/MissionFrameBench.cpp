#include <memory>

#include <benchmark/benchmark.h>

#include "Autopilot.h"
#include "MissionWorld.h"
#include "GameTypes.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
#include "input/Input.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "render/scene/Camera.h"
#include "render/scene/Renderable.h"
#include "render/scene/RenderSystem.h"
#include "store/KeyValueStore.h"

namespace {

using bench::MissionWorld;

// One 1/60 s frame of the debug mission with the helicopter climbing and flying right:
// game logic and physics, no drawing.
void BM_MissionFrame(benchmark::State& state) {
    MissionWorld world;
    sky::GameManager* gm = world.Start(state, 40, "MissionDEBUG", "maps/MissionDEBUG.tmj");
    if (!gm) return;
    sky::Engine& e = sky::Engine::Instance();
    sky::Input::KeyDown(sky::KeyCode::FromName("Left Ctrl"));
    sky::Input::KeyDown(sky::KeyCode::FromName("Right Ctrl"));
    for (int i = 0; i < 60; ++i) e.Frame(1.0f / 60.0f);
    sky::Input::KeyUp(sky::KeyCode::FromName("Left Ctrl"));
    for (auto _ : state) {
        sky::Input::BeginFrame();
        e.Frame(1.0f / 60.0f);
    }
    state.counters["x"] = gm->helicopter ? gm->helicopter->gameObject().position().x : 0.0f;
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One 1/60 s frame of mission 1 while the autopilot lands by the first group and the
// soldiers run in and board: logic and physics, no drawing.
void BM_Mission1Frame(benchmark::State& state) {
    MissionWorld world;
    sky::GameManager* gm = world.Start(state, 3, "Mission1", "maps/Mission1.tmj");
    if (!gm) return;
    sky::Engine& e = sky::Engine::Instance();
    Autopilot pilot(false);
    auto frame = [&] {
        sky::Input::BeginFrame();
        pilot.Drive();
        e.Frame(1.0f / 60.0f);
    };
    // Fly out to the first group; time the frames from the landing on, while they board.
    for (int i = 0; i < 3600 && pilot.phase() != "boarding"; ++i) frame();
    for (auto _ : state) frame();
    state.counters["onHeli"] = gm->onHeli;
}
BENCHMARK(BM_Mission1Frame)->Unit(benchmark::kMillisecond)->Iterations(240)->Repetitions(5)->ReportAggregatesOnly(true);

// One pass of the follow camera's scenery fading over mission 1 at the first group, where a
// bush stands in front of the soldiers: every renderer projected and checked.
void BM_Mission1SceneryFade(benchmark::State& state) {
    MissionWorld world;
    sky::GameManager* gm = world.Start(state, 3, "Mission1", "maps/Mission1.tmj");
    if (!gm) return;
    sky::Engine& e = sky::Engine::Instance();
    Autopilot pilot(false);
    for (int i = 0; i < 3600 && pilot.phase() != "boarding"; ++i) {
        sky::Input::BeginFrame();
        pilot.Drive();
        e.Frame(1.0f / 60.0f);
    }
    auto* follow = gm->gameObject().GetComponent<sky::CameraManager>();
    const sky::Camera* lens = sky::Camera::main();
    if (!follow || !lens || !gm->helicopter) {
        state.SkipWithError("no follow camera, lens or helicopter");
        return;
    }
    for (auto _ : state) follow->fader.Update(*lens, gm->helicopter->gameObject(), 1.0f / 60.0f);
    state.counters["renderers"] = static_cast<double>(sky::Renderable::all().size());
}
BENCHMARK(BM_Mission1SceneryFade)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

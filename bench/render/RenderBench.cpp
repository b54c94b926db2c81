// A mission-sized frame through the scene components: 400 mesh parts, 300 particles,
// 4 ropes and 40 screen texts at 1280x720. Real time includes waiting for the GPU
// (glFinish), so fps is what the device delivers; CPU time is the main thread's own.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/fmt/fmt.h>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "render/Gl.h"
#include "render/MaterialLibrary.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "render/scene/Camera.h"
#include "render/scene/Light.h"
#include "render/scene/LineRenderer.h"
#include "render/scene/MeshRenderer.h"
#include "render/scene/ParticleSystem.h"
#include "render/scene/RenderSystem.h"
#include "render/scene/ScreenText.h"

namespace sky {
namespace {

// Fills the engine with a fixed scene: one camera, one light, 100 props, three particle effects,
// four ropes and 40 labels. Everything is placed from loop indices with no random numbers, so each
// run draws the same picture and timings can be compared. It adds to what the engine already
// holds, so the caller has to reset the engine first.
void BuildMissionScene() {
    Engine& e = Engine::Instance();
    GameObject* cam = e.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 12, -40});
    cam->SetEulerAngles({10, 0, 0});
    cam->AddComponent<Camera>()->farClip = 400;
    GameObject* sun = e.CreateObject("Sun");
    sun->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();

    const char* materials[] = {"Jungle", "Rock", "Metal", "Roof"};
    const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Cone, PrimitiveShape::Sphere};
    // 100 objects of 4 parts: trees, huts, vehicles spread over the play plane and behind it.
    for (int i = 0; i < 100; ++i) {
        GameObject* o = e.CreateObject("Prop" + std::to_string(i));
        // Twenty columns 6 apart and five rows 15 deep: prop 47 is in column 7, row 2, so it
        // stands at x -18, z 30.
        o->SetPosition({static_cast<float>(i % 20) * 6.0f - 60.0f, 0.0f, static_cast<float>(i / 20) * 15.0f});
        auto* mr = o->AddComponent<MeshRenderer>();
        for (int p = 0; p < 4; ++p) {
            MeshPiece part;
            // Four consecutive indices modulo 4, so each prop has one part of every shape and only
            // the starting shape differs.
            part.shape = shapes[(i + p) % 4];
            part.size = {2.0f, 2.0f + static_cast<float>(p), 2.0f};
            part.offset = {0.0f, static_cast<float>(p) * 2.0f, 0.0f};
            part.color = {0.5f + 0.1f * static_cast<float>(p), 0.6f, 0.4f, 1.0f};
            // The integer division gives seven neighbouring props the same material order before
            // it shifts by one. Prop 15 has 15 / 7 = 2, so its parts are Metal, Roof, Jungle,
            // Rock.
            part.material = MaterialLibrary::Get(materials[(i / 7 + p) % 4]);
            part.Prepare();
            mr->parts.push_back(part);
        }
    }
    // Three effects of 100 long-lived particles each.
    const char* presets[] = {"smoke", "fire", "dust"};
    for (int i = 0; i < 3; ++i) {
        GameObject* o = e.CreateObject(std::string("Fx") + presets[i]);
        o->SetPosition({static_cast<float>(i) * 15.0f - 15.0f, 1.0f, 5.0f});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->SetPreset(presets[i]);
        // The overrides follow SetPreset so that they have the last word over the preset's values.
        // With no continuous emission and a lifetime of a million, the single burst below sets the
        // particle count, and the limit of 100 just fits it.
        ps->settings().rate = 0;
        ps->settings().lifetime = 1e6f;
        ps->settings().lifetimeRandom = 0;
        ps->settings().maxParticles = 100;
        ps->Emit(100);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* o = e.CreateObject("Rope" + std::to_string(i));
        auto* line = o->AddComponent<LineRenderer>();
        // Twenty-one points from y 10 down to y 2. The k % 3 term shifts x by 0, 0.1 or 0.2, so
        // the line has bends instead of being one straight segment.
        for (int k = 0; k <= 20; ++k)
            line->positions.push_back({static_cast<float>(i) * 8.0f - 12.0f + 0.1f * static_cast<float>(k % 3),
                                       10.0f - 0.4f * static_cast<float>(k), 0.0f});
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* o = e.CreateObject("Label" + std::to_string(i));
        auto* t = o->AddComponent<ScreenText>();
        // The numbers vary with the index, so neighbouring labels differ: label 7 reads "Soldiers
        // 2/8  Coins 175".
        t->text = fmt::format("Soldiers {}/{}  Coins {}", i % 5, 8, i * 25);
        t->fontSize = 18;
        t->position = {20.0f + static_cast<float>(i % 4) * 300.0f, -20.0f - static_cast<float>(i / 4) * 30.0f};
    }
}

void BM_RenderMissionScene(benchmark::State& state) {
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    auto window = Window::Create(o, &error);
    if (!window) { state.SkipWithError(("no GL context: " + error).c_str()); return; }
    Renderer renderer(*window);
    if (!renderer.Init(&error)) { state.SkipWithError(error.c_str()); return; }
    // The library may call this function several times while it settles on an iteration count, so
    // the scene is built afresh on an empty engine each time.
    Engine::Instance().Reset();
    BuildMissionScene();
    RenderSystem system(&renderer);
    system.SetPresent(false);
    Engine::Instance().AddSystem(&system);
    Engine::Instance().Frame(1.0f / 60.0f);  // first use: glyphs, meshes
    glFinish();
    for (auto _ : state) {
        Engine::Instance().Frame(1.0f / 60.0f);
        glFinish();
    }
    const auto& s = renderer.stats();
    // kIsRate divides the iteration count by the elapsed time, which UseRealTime makes wall time:
    // 120 frames in 2 seconds show as 60. The counters below are plain values read once after the
    // loop.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = s.drawCalls;
    state.counters["parts"] = s.meshInstances;
    state.counters["particles"] = s.particles;
    state.counters["glyphs"] = s.glyphs;
    state.SetLabel(renderer.gpuName());
    // The engine was given a pointer to a local, so the system must be taken out before this
    // function returns and destroys it.
    Engine::Instance().RemoveSystem(&system);
    Engine::Instance().Reset();
}
BENCHMARK(BM_RenderMissionScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();

// Mission 3 frames with the hook's rope: hanging free, and carrying a swinging crate. Target:
// a carrying frame costs at most 0.1 ms more than the same flight with the rope hanging free.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "MissionWorld.h"
#include "game/cargo/CargoCollector.h"
#include "game/helicopter/Helicopter.h"
#include "physics/Rigidbody.h"

namespace {

using bench::MissionWorld;
constexpr float kDt = 1.0f / 60.0f;

// Places the held helicopter along a straight line, a frame at a time.
void MoveTo(sky::GameObject& heli, glm::vec2 to, float speed) {
    glm::vec3 p = heli.position();
    for (glm::vec2 d = to - glm::vec2(p); glm::length(d) > 1e-3f; d = to - glm::vec2(p)) {
        p += glm::vec3(glm::normalize(d) * std::min(glm::length(d), speed * kDt), 0.0f);
        heli.SetPosition(p);
        sky::Input::BeginFrame();
        sky::Engine::Instance().Frame(kDt);
    }
}

void Wait(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
        sky::Input::BeginFrame();
        sky::Engine::Instance().Frame(kDt);
    }
}

// Over crate A, with it on the hook when `carry`, then flown by the keys to and fro: logic
// and physics, no drawing.
void Fly(benchmark::State& state, bool carry) {
    MissionWorld world;
    sky::GameManager* gm = world.Start(state, 5, "Mission3", "maps/Mission3.tmj");
    if (!gm || !gm->helicopter) return;
    sky::GameObject& heli = gm->helicopter->gameObject();
    sky::Rigidbody* body = gm->helicopter->rigidbody();
    body->SetKinematic(true);
    MoveTo(heli, {0.0f, 12.0f}, 5.0f);
    MoveTo(heli, {78.0f, 12.0f}, 6.0f);
    Wait(3.0f);  // the rope stops swinging
    if (carry) {
        MoveTo(heli, {78.0f, 8.4f}, 2.0f);
        Wait(1.5f);
    }
    MoveTo(heli, {78.0f, 12.0f}, 2.0f);
    const sky::CargoCollector* hook = sky::CargoCollector::Find();
    if (!hook || hook->IsTaken() != carry) {
        state.SkipWithError("the hook did not do as the benchmark asked");
        return;
    }
    body->SetKinematic(false);
    sky::Engine& e = sky::Engine::Instance();
    const sky::KeyCode keys[2] = {sky::KeyCode::FromName("Left Ctrl"), sky::KeyCode::FromName("Right Ctrl")};
    bool held[2] = {false, false};
    int n = 0;
    for (auto _ : state) {
        // Two seconds each way along the clearing, both keys (a climb) while it is low.
        const bool right = (n / 120) % 2 == 0;
        const bool climb = heli.position().y < 11.0f;
        const bool want[2] = {!right || climb, right || climb};
        sky::Input::BeginFrame();
        for (int k = 0; k < 2; ++k)
            if (want[k] != held[k]) {
                want[k] ? sky::Input::KeyDown(keys[k]) : sky::Input::KeyUp(keys[k]);
                held[k] = want[k];
            }
        e.Frame(kDt);
        ++n;
    }
    state.counters["carrying"] = hook->IsTaken() ? 1 : 0;
    state.counters["y"] = heli.position().y;
}

void BM_Mission3RopeFrame(benchmark::State& state) { Fly(state, false); }
void BM_Mission3CarryFrame(benchmark::State& state) { Fly(state, true); }
BENCHMARK(BM_Mission3RopeFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Mission3CarryFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

/*
 * Times four engine paths apart from any game: frame dispatch, loading a scene from JSON text, the
 * depth check on that scene, and creating instances of a template. The small components here give
 * those paths something to call and to resolve. The benchmarks that touch the engine share its
 * single instance, so each resets it, registers the component types again before building, and
 * resets it once more at the end.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/LoadLimits.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"

namespace {

struct Spinner : sky::Component {
    float speed = 1.0f;
    float angle = 0.0f;
    void OnFrame() override { angle += speed * sky::Time::deltaTime(); }
};
struct Follower : sky::Component {
    sky::Ref<sky::GameObject> target;
    float lag = 0.1f;
    void OnLateFrame() override {
        // A target that resolves to null leaves the position alone. BM_FrameDispatch assigns no
        // target; the scene and template benchmarks name one.
        if (auto* t = target.get()) gameObject().SetLocalPosition(t->localPosition() * lag);
    }
};
struct Waiter : sky::Component {
    sky::Routine Loop() {
        // At 1/60 s a frame the wait lasts about 15 frames, so a frame usually finds the routine
        // still waiting.
        for (;;) co_await sky::WaitSeconds{0.25f};
    }
};

// The names given here are the keys the JSON below uses. Waiter has no entry because it is added
// from C++ and not named in JSON.
void Register() {
    auto& types = sky::Engine::Instance().types();
    types.Add<Spinner>("Spinner").Field("speed", &Spinner::speed);
    types.Add<Follower>("Follower").Field("target", &Follower::target).Field("lag", &Follower::lag);
}

nlohmann::json SceneOf(int objects) {
    // Starting from an explicit array makes zero objects give an empty list instead of null.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < objects; ++i)
        list.push_back({{"name", "o" + std::to_string(i)},
                        {"position", {i, 0, 0}},
                        {"components", {{{"type", "Spinner"}, {"speed", 2}}, {{"type", "Follower"}, {"target", "/o0"}}}}});
    return {{"name", "Bench"}, {"objects", list}};
}

void BM_FrameDispatch(benchmark::State& state) {
    sky::Engine& e = sky::Engine::Instance();
    e.Reset();
    Register();
    for (int i = 0; i < 1000; ++i) {
        auto* o = e.CreateObject("o");
        o->AddComponent<Spinner>();
        o->AddComponent<Follower>();
    }
    for (int i = 0; i < 100; ++i) {
        auto* w = e.CreateObject("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    // At 1/60 s a frame it would take 60,000 frames to add up to one fixed step.
    sky::Time::SetFixedDeltaTime(1000.0f);  // per-frame dispatch only, no physics steps
    for (auto _ : state) e.Frame(1.0f / 60.0f);
    e.Reset();
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state) {
    sky::Engine& e = sky::Engine::Instance();
    e.Reset();
    Register();
    // The text is made before the loop, so serialising the scene is not timed, while reading it
    // is.
    const std::string text = SceneOf(1000).dump();
    for (auto _ : state) {
        std::string err = e.LoadSceneFromText(text, "bench.json").message();
        if (!err.empty()) state.SkipWithError(err.c_str());
    }
    e.Reset();
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// The nesting check that runs before every compile, on the same 1,000-object scene.
void BM_SceneDepthCheck(benchmark::State& state) {
    const nlohmann::json doc = SceneOf(1000);
    for (auto _ : state) {
        auto r = sky::LoadLimits::CheckDepth(doc, "bench.json");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SceneDepthCheck)->Unit(benchmark::kMicrosecond);

void BM_TemplateInstantiate(benchmark::State& state) {
    sky::Engine& e = sky::Engine::Instance();
    e.Reset();
    Register();
    nlohmann::json kids = nlohmann::json::array();
    for (int i = 0; i < 9; ++i)
        kids.push_back({{"name", "part" + std::to_string(i)}, {"position", {0, i, 0}}, {"components", {{{"type", "Spinner"}}}}});
    // The root and its nine children make ten objects, so the 100 instances of one iteration come
    // to 1,000.
    e.templates().Define("Ten", {{"name", "Ten"}, {"components", {{{"type", "Follower"}, {"target", "part3"}}}}, {"children", kids}}).message();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) e.templates().Instantiate("Ten", {float(i), 0, 0}, glm::quat(1, 0, 0, 0));
        // The reset and the new definition run with the timer stopped. Each iteration then starts
        // from the same state, and "Ten" is defined again before the next Instantiate.
        state.PauseTiming();
        e.Reset();
        Register();
        e.templates().Define("Ten", {{"name", "Ten"}, {"components", {{{"type", "Follower"}, {"target", "part3"}}}}, {"children", kids}}).message();
        state.ResumeTiming();
    }
    e.Reset();
}
BENCHMARK(BM_TemplateInstantiate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

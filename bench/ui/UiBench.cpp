// A screen of 200 widgets at 1280x720: 100 rounded buttons in a grid, each with a label,
// under one canvas, with a finger dragging across them. One frame is layout, pointer
// events and batch building; the GL submit is not included.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "input/Input.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"

namespace sky {
namespace {

RectTransform* Place(GameObject* o, glm::vec2 at, glm::vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return rt;
}

void BuildScreen() {
    Engine& e = Engine::Instance();
    GameObject* root = e.CreateObject("Screen");
    root->AddComponent<Canvas>()->match = 1.0f;
    for (int i = 0; i < 100; ++i) {
        GameObject* b = e.CreateObject("Button" + std::to_string(i), root);
        Place(b, {20.0f + static_cast<float>(i % 10) * 125.0f, 20.0f + static_cast<float>(i / 10) * 70.0f}, {115, 60});
        auto* img = b->AddComponent<Image>();
        img->shape = ImageShape::RoundedRectangle;
        img->cornerRadius = 14;
        img->color = {0.15f, 0.45f, 0.85f, 1.0f};
        b->AddComponent<Button>();
        GameObject* label = e.CreateObject("Label", b);
        auto* rt = label->AddComponent<RectTransform>();
        rt->anchorMin = glm::vec2(0.0f);
        rt->anchorMax = glm::vec2(1.0f);
        rt->sizeDelta = glm::vec2(0.0f);
        auto* t = label->AddComponent<Text>();
        t->text = "Item " + std::to_string(i);
        t->fontSize = 24;
        t->alignment = TextAnchor::MiddleCenter;
        t->raycastTarget = false;
    }
}

void BM_UiScreenFrame(benchmark::State& state) {
    Engine& e = Engine::Instance();
    e.Reset();
    Input::Reset();
    FontLibrary fonts(FontLibrary::DefaultDirectory());
    UiSystem ui(fonts);
    BuildScreen();
    e.Frame(0.0f);
    Input::BeginFrame();
    Input::TouchDown(0, {30, 30});
    float x = 30;
    for (auto _ : state) {
        Input::BeginFrame();
        x = x > 1200 ? 30 : x + 7;
        Input::TouchMove(0, {x, 300});
        ui.BeforeRender(0.0f);
        ui.Build();
        benchmark::DoNotOptimize(ui.mesh().quadCount());
    }
    state.counters["drawCalls"] = static_cast<double>(ui.mesh().runCount());
    state.counters["quads"] = static_cast<double>(ui.mesh().quadCount());
    std::printf("UI screen of 200 widgets: %zu draw calls, %zu quads\n", ui.mesh().runCount(), ui.mesh().quadCount());
    e.Reset();
    Input::Reset();
}
BENCHMARK(BM_UiScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();

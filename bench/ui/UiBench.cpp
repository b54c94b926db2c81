// A screen of 200 widgets at 1280x720: 100 rounded buttons in a grid, each with a label,
// every fifth showing a sprite, under one canvas, with a finger dragging across them. One
// frame is layout, pointer events and batch building; the GL submit is not included.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Resources.h"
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

// With both anchors and the pivot at zero, the rect hangs from a single point of its parent: "at"
// is the offset from there and "size" is the full size, whatever the parent measures.
RectTransform* Place(GameObject* o, glm::vec2 at, glm::vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return rt;
}

// A 32 x 32 icon in a scratch asset folder.
std::filesystem::path WriteIcon() {
    auto root = std::filesystem::temp_directory_path() / "skyhook_ui_bench";
    std::filesystem::create_directories(root / "Sprites");
    std::vector<unsigned char> px(32 * 32 * 4);
    // Every fourth byte is alpha and fully opaque. The others step by 7 and wrap at 256, so the
    // first pixel is 0, 7, 14, 255 and the icon is not one flat colour.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : (i * 7) % 256);
    stbi_write_png((root / "Sprites" / "Icon.png").string().c_str(), 32, 32, 4, px.data(), 32 * 4);
    return root;
}

// Each button object carries its image and a child object for the label, which gives the two
// widgets per button.
void BuildScreen() {
    Engine& e = Engine::Instance();
    GameObject* root = e.CreateObject("Screen");
    root->AddComponent<Canvas>()->match = 1.0f;
    for (int i = 0; i < 100; ++i) {
        GameObject* b = e.CreateObject("Button" + std::to_string(i), root);
        // Ten columns and ten rows: button 37 is in column 7, row 3, at 895, 230. The last button
        // ends at 1260, 710, just inside 1280x720.
        Place(b, {20.0f + static_cast<float>(i % 10) * 125.0f, 20.0f + static_cast<float>(i / 10) * 70.0f}, {115, 60});
        auto* img = b->AddComponent<Image>();
        img->shape = ImageShape::RoundedRectangle;
        img->cornerRadius = 14;
        img->color = {0.15f, 0.45f, 0.85f, 1.0f};
        if (i % 5 == 0) img->sprite = "Icon";
        b->AddComponent<Button>();
        GameObject* label = e.CreateObject("Label", b);
        auto* rt = label->AddComponent<RectTransform>();
        // Anchors at opposite corners with no size difference stretch the label over its whole
        // button, so the centred text sits in the middle.
        rt->anchorMin = glm::vec2(0.0f);
        rt->anchorMax = glm::vec2(1.0f);
        rt->sizeDelta = glm::vec2(0.0f);
        auto* t = label->AddComponent<Text>();
        t->text = "Item " + std::to_string(i);
        t->fontSize = 24;
        t->alignment = TextAnchor::MiddleCenter;
        // The label covers the button, so it is taken out of hit testing to let the finger reach
        // the button beneath.
        t->raycastTarget = false;
    }
}

void BM_UiScreenFrame(benchmark::State& state) {
    Engine& e = Engine::Instance();
    e.Reset();
    Input::Reset();
    // The old root is copied before SetRoot replaces it, so that it can be put back at the end.
    // The root has to be set before the sprites named in BuildScreen are needed.
    const std::filesystem::path previousRoot = Resources::root(), root = WriteIcon();
    Resources::SetRoot(root);
    FontLibrary fonts(FontLibrary::DefaultDirectory());
    UiSystem ui(fonts);
    BuildScreen();
    e.Frame(0.0f);
    Input::BeginFrame();
    Input::TouchDown(0, {30, 30});
    float x = 30;
    for (auto _ : state) {
        Input::BeginFrame();
        // The finger moves 7 pixels a frame from 30 to 1206, the first value above 1200, and then
        // jumps back to 30, so one sweep lasts 169 frames.
        x = x > 1200 ? 30 : x + 7;
        Input::TouchMove(0, {x, 300});
        // The UI system is not added to the engine here. The loop calls its two stages directly,
        // layout and events before batch building, and leaves the rest of an engine frame out of
        // the time.
        ui.BeforeRender(0.0f);
        ui.Build();
        benchmark::DoNotOptimize(ui.mesh().quadCount());
    }
    state.counters["drawCalls"] = static_cast<double>(ui.mesh().runCount());
    state.counters["quads"] = static_cast<double>(ui.mesh().quadCount());
    std::printf("UI screen of 200 widgets: %zu draw calls, %zu quads\n", ui.mesh().runCount(), ui.mesh().quadCount());
    e.Reset();
    Input::Reset();
    Resources::SetRoot(previousRoot);
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing, so leftover
    // scratch files cannot end the run.
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_UiScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();

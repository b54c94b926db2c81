// Writes a PNG of a sample screen made of every UI piece, to look at:
//   skyhook_ui_showcase out.png [width height]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Engine.h"
#include "core/Resources.h"
#include "core/TypeRegistry.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "render/scene/RegisterRenderTypes.h"
#include "render/scene/RenderSystem.h"
#include "ui/RegisterUiTypes.h"
#include "ui/UiSystem.h"

namespace {

const char* kScreen = R"({"name": "Showcase", "objects": [
  {"name": "Cam", "components": [{"type": "Camera", "clearMode": "SolidColor", "backgroundColor": "#1b2838"}]},
  {"name": "Menu", "components": [{"type": "Canvas", "match": 1}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [560, 600]},
                                     {"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 28, "color": "#0d141ce0"}], "children": [
      {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                        "anchoredPosition": [0, -30], "sizeDelta": [-60, 70]},
                                       {"type": "Text", "text": "SKYHOOK", "fontSize": 56, "alignment": "MiddleCenter", "color": "#ffffff"}]},
      {"name": "Play", "components": [{"type": "RectTransform", "anchoredPosition": [0, 90], "sizeDelta": [440, 88]},
                                      {"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 44, "color": "#f29e1f"}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                     {"type": "Text", "text": "Play", "fontSize": 36, "alignment": "MiddleCenter", "color": "#1b2838"}]}]},
      {"name": "Options", "components": [{"type": "RectTransform", "anchoredPosition": [0, -20], "sizeDelta": [440, 88]},
                                         {"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 44, "outline": 4, "color": "#f29e1f"}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                     {"type": "Text", "text": "Options \u9009\u9879", "font": "SkyhookCJK", "fontSize": 32, "alignment": "MiddleCenter", "color": "#ffffff"}]}]},
      {"name": "Locked", "components": [{"type": "RectTransform", "anchoredPosition": [0, -130], "sizeDelta": [440, 88]},
                                        {"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 44, "color": "#f29e1f"},
                                        {"type": "Button", "interactable": false}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                     {"type": "Text", "text": "Shop", "fontSize": 36, "alignment": "MiddleCenter", "color": "#1b2838"}]}]},
      {"name": "Track", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                        "anchoredPosition": [0, 50], "sizeDelta": [-120, 24]},
                                       {"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 12, "color": "#ffffff30"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 12, "color": "#4cc76b", "fill": "Horizontal", "fillAmount": 0.65}]}]}]},
    {"name": "Timer", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                      "anchoredPosition": [-40, -40], "sizeDelta": [120, 120]},
                                     {"type": "Image", "shape": "Circle", "outline": 10, "color": "#ffffff40"}], "children": [
      {"name": "Sweep", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "Image", "shape": "Circle", "outline": 10, "color": "#f29e1f", "fill": "Radial", "fillAmount": 0.7}]},
      {"name": "Count", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "Text", "text": "42", "fontSize": 40, "alignment": "MiddleCenter", "color": "#ffffff"}]}]},
    {"name": "Photo", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                      "anchoredPosition": [40, -40], "sizeDelta": [288, 192]},
                                     {"type": "Image", "sprite": "UiTest/Valley", "shape": "RoundedRectangle", "cornerRadius": 20, "preserveAspect": true}], "children": [
      {"name": "Caption", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                          "anchoredPosition": [0, 10], "sizeDelta": [-20, 40]},
                                         {"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 14, "color": "#0d141cb0"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, 0]},
                                         {"type": "Text", "text": "Mission 1", "fontSize": 24, "alignment": "MiddleLeft", "color": "#ffffff"}]}]}]},
    {"name": "Pilot", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                      "anchoredPosition": [40, -260], "sizeDelta": [150, 100]},
                                     {"type": "Image", "sprite": "UiTest/Valley", "shape": "RoundedRectangle", "cornerRadius": 50, "color": "#ffd8b0"}]},
    {"name": "Preview", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                        "anchoredPosition": [-40, 40], "sizeDelta": [240, 160]},
                                       {"type": "RawImage", "texture": "UiTest/Valley", "preserveAspect": true}]},
    {"name": "Hint", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                     "anchoredPosition": [40, 40], "sizeDelta": [300, 120]},
                                    {"type": "Image", "shape": "RoundedRectangle", "cornerRadius": 16, "color": "#0d141cc0"},
                                    {"type": "CanvasGroup", "alpha": 0.8}], "children": [
      {"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-32, -24]},
                                      {"type": "Text", "text": "Tap a mission on the map to read its briefing.", "fontSize": 24,
                                       "wrap": true, "color": "#ffffffd0"}]}]}]}]})";

}  // namespace

int main(int argc, char** argv) {
    using namespace sky;
    std::string out = argc > 1 ? argv[1] : "ui_showcase.png";
    WindowOptions o;
    // Width and height count only when both are given; with one of them, both defaults stay. Text
    // that isn't a number makes atoi return 0.
    o.width = argc > 3 ? std::atoi(argv[2]) : 1280;
    o.height = argc > 3 ? std::atoi(argv[3]) : 720;
    // The renderer needs a window to work with, but nobody has to see it, so the tool can run
    // without one popping up.
    o.hidden = true;
    std::string error;
    // The error string is shared by the window, the renderer and the screenshot, each of which
    // fills it in for the message printed on failure.
    auto window = Window::Create(o, &error);
    if (!window) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    // Holds on to the window's object, so it is declared after the window and destroyed before it.
    Renderer r(*window);
    // Has to succeed before the fonts are taken from the renderer and anything is drawn; a failure
    // ends the program with exit code 1.
    if (!r.Init(&error)) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }

    // The root is the folder above the fonts, and it is set before the load because the scene
    // refers to pictures by relative names such as UiTest/Valley.
    Resources::SetRoot(FontLibrary::DefaultDirectory().parent_path());
    // The engine is a shared instance that outlives the locals of main, which is why the systems
    // are taken out of it again at the end.
    Engine& e = Engine::Instance();
    // The scene mixes a Camera with UI components, so both sets of types are registered before the
    // text is loaded.
    RegisterRenderTypes(e.types());
    RegisterUiTypes(e.types());
    RenderSystem render(&r);
    // The picture goes to a file after the frame, so there is no need to present it in the hidden
    // window.
    render.SetPresent(false);
    // Uses the renderer's own font library, so the text is laid out with the same fonts that it is
    // drawn with, and the renderer must outlive this system.
    UiSystem ui(r.fonts());
    // The UI is drawn from inside the render system's screen pass. The callback holds ui by
    // reference, and ui is destroyed before render, so no frame may run once main begins to
    // unwind.
    render.SetScreenPass([&ui](Renderer& rr) { ui.Draw(rr); });
    // The engine receives pointers to two stack objects here; both must stay alive for as long as
    // they are registered.
    e.AddSystem(&ui);
    e.AddSystem(&render);
    // The second argument is the name given to the source text. The result tests as false on
    // failure and then carries the message to print.
    if (auto loaded = e.LoadSceneFromText(kScreen, "showcase.json"); !loaded) {
        std::fprintf(stderr, "%s\n", loaded.message().c_str());
        return 1;
    }
    // One step of a sixtieth of a second is the whole run: the frame draws the scene once, and
    // both the statistics and the screenshot are taken from it.
    e.Frame(1.0f / 60.0f);
    // Read after the frame, since the count is a product of drawing.
    std::printf("%d draw calls\n", r.stats().drawCalls);
    // A failed save sets the exit code instead of returning at once, so the clean-up below still
    // runs.
    int code = r.SaveScreenshot(out, &error) ? 0 : 1;
    if (code) std::fprintf(stderr, "%s\n", error.c_str());
    // Taken out in the reverse of the order they were added, render first, because its screen pass
    // calls into ui.
    e.RemoveSystem(&render);
    e.RemoveSystem(&ui);
    // Resets the engine while the renderer and window still exist; they are destroyed only when
    // main returns, after ui and render.
    e.Reset();
    return code;
}

// Writes one PNG per dialog picture and language, to look at:
//   skyhook_dialog_pictures OUT_DIR [width height]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Engine.h"
#include "core/Resources.h"
#include "core/TypeRegistry.h"
#include "game/localisation/Localization.h"
#include "game/platform/PlatformTypes.h"
#include "game/root/CGame.h"
#include "game/root/RootTypes.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ScreensTypes.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "render/scene/RegisterRenderTypes.h"
#include "render/scene/RenderSystem.h"
#include "ui/RegisterUiTypes.h"
#include "ui/UiSystem.h"

namespace {

// The smallest scene that can show a popup: a camera with a plain background, and a CGame that is
// given the popup and menu layers. Being text in the program, it needs no scene file of its own.
const char* kScene = R"({"name": "Menu", "objects": [
  {"name": "Cam", "components": [{"type": "Camera", "clearMode": "SolidColor", "backgroundColor": "#3d5a6e"}]},
  {"name": "GameRoot", "components": [{"type": "CGame", "layerType": "Menu",
     "p_PopupLayer": "Screens/PopupLayer", "p_MenuLayer": "Screens/MenuLayer"}]}]})";

// One row makes one picture per language, and name becomes the start of its file name.
struct Shot {
    const char* name;
    int type;  // -1: the notification question
    // Title and description are localisation keys, turned into text only once the language has
    // been set.
    const char* title;
    const char* description;
    // False passes a null click for that button, true one that does nothing.
    bool yes, no;
};

// The questions the game asks with each picture.
const Shot kShots[] = {
    {"none", 0, "RESTART_TITLE", "RESTART_DESC_CP", true, true},
    {"coins", 1, "INSUFFICIENT_FUNDS_TITLE", "INSUFFICIENT_FUNDS_DESCRIPTION", true, true},
    {"badhelicopter", 2, "WARNING", "BAD_HELI_TYPE", true, false},
    {"wronghelicopter", 3, "WARNING", "WRONG_HELI_TYPE", true, false},
    {"noweaponsequipped", 4, "WARNING", "NO_WEAPONS_EQUIPPED", true, true},
    {"Locked", 5, "UNLOCK_PREV_LEVEL_TITLE", "UNLOCK_PREV_LEVEL_DESCRIPTION", true, false},
    {"fuel", 6, "NO_LIFES_TITLE", "BUY_FUEL", true, true},
    {"notification", -1, "", "", true, true},
};

}  // namespace

int main(int argc, char** argv) {
    using namespace sky;
    using L = Language::eLanguage;
    const std::filesystem::path out = argc > 1 ? argv[1] : "dialog_pictures";
    WindowOptions o;
    // The size counts only if both numbers are given. With a width alone, the picture is still
    // 1280 by 720.
    o.width = argc > 3 ? std::atoi(argv[2]) : 1280;
    o.height = argc > 3 ? std::atoi(argv[3]) : 720;
    o.hidden = true;
    std::string error;
    auto window = Window::Create(o, &error);
    if (!window) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    Renderer r(*window);
    if (!r.Init(&error)) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    std::filesystem::create_directories(out);

    Resources::SetRoot(SKYHOOK_ASSETS);
    Engine& e = Engine::Instance();
    // The types must be known before the scene loads, because kScene names its components by
    // string, such as Camera and CGame.
    RegisterRenderTypes(e.types());
    RegisterUiTypes(e.types());
    RegisterRootTypes(e.types());
    RegisterPlatformTypes(e.types());
    RegisterScreensTypes(e.types());
    RenderSystem render(&r);
    render.SetPresent(false);
    UiSystem ui(r.fonts());
    ui.SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    render.SetScreenPass([&ui](Renderer& rr) { ui.Draw(rr); });
    e.AddSystem(&ui);
    e.AddSystem(&render);
    int code = 0;
    // Two languages times eight rows make sixteen pictures.
    for (L lang : {L::English, L::SimplifiedChinese}) {
        for (const Shot& s : kShots) {
            // Loaded afresh for every picture, so no dialog from the previous one is left on
            // screen.
            if (auto loaded = e.LoadSceneFromText(kScene, "dialog_pictures.json"); !loaded) {
                std::fprintf(stderr, "%s\n", loaded.message().c_str());
                return 1;
            }
            // This frame lets CGame set up its layers, before the popup layer is fetched below.
            e.Frame(1.0f / 60.0f);
            // Must come before the dialog opens, since Localize returns finished text in the
            // language of that moment.
            Localization::Instance->SetLanguage(lang);
            Localization::ResetFont();
            auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get());
            if (!popups) { std::fprintf(stderr, "the scene made no popup layer\n"); return 1; }
            // Nobody presses the buttons here. The click only has to be something other than null.
            auto noop = [] {};
            // The notification question has a call of its own that takes no texts, which is why
            // its row leaves them empty.
            if (s.type < 0) popups->ShowNotificationGUI();
            else
                popups->ShowDialogGUI(Localization::Localize(s.title), Localization::Localize(s.description),
                                      s.yes ? GUILayer::dClick(noop) : nullptr, s.no ? GUILayer::dClick(noop) : nullptr,
                                      "", "", s.type);
            // Gives the new popup a few frames to be laid out and drawn before the picture is
            // taken.
            for (int i = 0; i < 3; ++i) e.Frame(1.0f / 60.0f);
            // The coins row, for example, gives coins_en.png and coins_zh.png.
            const auto file = out / (std::string(s.name) + (lang == L::English ? "_en" : "_zh") + ".png");
            if (!r.SaveScreenshot(file, &error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                // The loop goes on after a failed save, and the exit code reports it at the end.
                code = 1;
            }
            std::printf("%s: %d draw calls\n", file.c_str(), r.stats().drawCalls);
        }
    }
    // Both systems are locals whose addresses the engine holds, so they are removed before they go
    // out of scope.
    e.RemoveSystem(&render);
    e.RemoveSystem(&ui);
    e.Reset();
    return code;
}

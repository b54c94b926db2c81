// Renders helicopter templates to PNGs to look at: side view and three-quarter views from
// the front and from behind, on a patch of jungle ground.
//   asset_model_shots OUTDIR [--menu] [--wreck] [Type ...]   (every type when none is named)
//   asset_model_shots OUTDIR --scene NAME [X Y Z]            a scene through its main camera, moved to X Y Z
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "AssetTypes.h"
#include "SceneCatalog.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/profile/User.h"
#include "map/MapLoader.h"
#include "render/MaterialLibrary.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "render/scene/RenderSystem.h"
#include "store/KeyValueStore.h"

using namespace sky;

namespace {

// Euler degrees (x, y) that turn +z from `from` toward `to`.
std::string LookRotation(glm::vec3 from, glm::vec3 to) {
    // The two points must differ, since normalising a zero vector gives NaN for both angles.
    glm::vec3 d = glm::normalize(to - from);
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    // Positive pitch looks down, hence the minus sign. For the shot camera at (0, 6, -34) aimed at
    // (0, 2.8, 0), d.y is about -0.094, which gives a pitch of about 5.4 degrees and a yaw of 0.
    float pitch = glm::degrees(-std::asin(d.y));
    return fmt::format("[{}, {}, 0]", pitch, yaw);
}

// The search resumes behind the inserted text, so a replacement that contains the search text is
// not expanded again. The search text must not be empty: an empty string is found at every
// position and the loop would not end.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// Builds the shot scene in two passes. fmt fills in the camera numbers and turns doubled braces
// into single ones, while the @T@ and @O@ marks pass through untouched. They are swapped
// afterwards, so the override text can carry plain single braces and all three copies get the same
// template.
std::string SceneText(const std::string& tmpl, bool wreck) {
    const glm::vec3 cam(0, 6, -34), target(0, 2.8f, 0);
    // The text starts with a comma because it follows the last field of each helicopter object.
    // Without a wreck it is empty and the marks simply vanish.
    std::string over = wreck ? R"(, "overrides": {"destroyed:active": true, "playable:active": false})" : "";
    std::string text = fmt::format(R"({{"name": "Shots", "objects": [
        {{"name": "Env", "components": [{{"type": "RenderSettings", "fog": true, "fogColor": "#b9c9cf", "fogStart": 60, "fogEnd": 160,
            "skyHorizon": "#c9d8dc", "skyZenith": "#6f9fc8", "ambientColor": "#ffffff", "ambientIntensity": 0.45}}]}},
        {{"name": "Sun", "rotation": [50, 30, 0], "components": [{{"type": "Light", "intensity": 1.0}}]}},
        {{"name": "Main Camera", "tag": "MainCamera", "position": [{}, {}, {}], "rotation": {},
          "components": [{{"type": "Camera", "fieldOfView": 26, "farClip": 400}}]}},
        {{"name": "Ground", "components": [{{"type": "MeshRenderer", "parts": [{{"shape": "Plane", "size": [200, 1, 200], "color": "#5f7f45"}}]}}]}},
        {{"template": "@T@", "position": [-16, 2.4, 4], "rotation": [0, 90, 0]@O@}},
        {{"template": "@T@", "position": [0, 2.4, 0], "rotation": [0, 35, 0]@O@}},
        {{"template": "@T@", "position": [16, 2.4, 4], "rotation": [0, 215, 0]@O@}}
    ]}})",
                       cam.x, cam.y, cam.z, LookRotation(cam, target))
        ;
    return ReplaceAll(ReplaceAll(text, "@T@", tmpl), "@O@", over);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [--menu] [--wreck] [Type ...]\n", argv[0]);
        return 2;
    }
    std::string outDir = argv[1];
    bool menu = false, wreck = false;
    std::string scene;
    std::vector<std::string> types;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Taking the name here advances i, so the name is not read again as a type.
        if (a == "--scene" && i + 1 < argc) scene = argv[++i];
        else if (a == "--menu") menu = true;
        else if (a == "--wreck") wreck = true;
        else types.push_back(a);
    }
    // With --scene the leftover arguments are coordinates. When there are none, the ten types
    // filled in here keep the count away from three, so the camera stays where the scene put it.
    if (types.empty())
        for (const char* t : assets::kHelicopterTypes) types.emplace_back(t);

    WindowOptions o;
    o.width = 1500;
    o.height = 330;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    auto window = Window::Create(o, &error);
    if (!window) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    Renderer renderer(*window);
    if (!renderer.Init(&error)) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }

    Resources::SetRoot(SKYHOOK_ASSETS);
    auto store = KeyValueStore::InMemory();
    // User is handed a bare pointer, so the store has to stay alive for as long as User may use
    // it.
    User::SetStore(store.get());
    Engine& e = Engine::Instance();
    int failures = 0;
    if (!scene.empty()) {
        assets::RegisterAll(e.types());
        RenderSystem system(&renderer);
        system.SetPresent(false);
        e.AddSystem(&system);
        MapLoader::Install(e);
        auto scenes = LoadSceneCatalog();
        if (!scenes) { std::fprintf(stderr, "%s\n", scenes.message().c_str()); return 1; }
        e.SetSceneList(std::move(*scenes));
        const SceneEntry* entry = e.FindScene(scene);
        if (!entry) { std::fprintf(stderr, "no scene '%s'\n", scene.c_str()); return 1; }
        // An empty message means that the load succeeded.
        error = e.LoadSceneNow(*entry).message();
        if (!error.empty()) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
        // Only exactly three leftover arguments move the camera. They must be numbers, as
        // std::stof throws on other text; a negative one such as -34 matches no option and so ends
        // up in the list too.
        if (types.size() == 3)
            if (GameObject* cam = e.Find("/Main Camera"))
                cam->SetPosition({std::stof(types[0]), std::stof(types[1]), std::stof(types[2])});
        e.Frame(1.0f / 60.0f);
        std::string file = outDir + "/" + scene + ".png";
        if (!renderer.SaveScreenshot(file, &error)) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
        std::printf("%s\n", file.c_str());
        e.RemoveSystem(&system);
        e.Reset();
        return 0;
    }
    for (const std::string& type : types) {
        // Each type starts from a reset engine, clock and material cache, so its picture does not
        // depend on the types shot before it. Registration comes after the reset, and before the
        // scene text names any component.
        e.Reset();
        Time::Reset();
        MaterialLibrary::Clear();
        assets::RegisterAll(e.types());
        RenderSystem system(&renderer);
        system.SetPresent(false);
        e.AddSystem(&system);
        // With --menu, Sokol loads "Helicopters/Sokol_Menu"; adding --wreck changes only the file
        // name, to Sokol_Menu_wreck.png, and the overrides in the scene text.
        std::string tmpl = "Helicopters/" + type + (menu ? "_Menu" : "");
        error = e.LoadSceneFromText(SceneText(tmpl, wreck), tmpl, 99).message();
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n", tmpl.c_str(), error.c_str());
            // A type that fails is counted and the loop goes on, so one bad template does not cost
            // the other pictures; the exit code reports it at the end.
            ++failures;
        } else {
            e.Frame(1.0f / 60.0f);
            std::string file = outDir + "/" + type + (menu ? "_Menu" : "") + (wreck ? "_wreck" : "") + ".png";
            if (!renderer.SaveScreenshot(file, &error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ++failures;
            } else {
                std::printf("%s\n", file.c_str());
            }
        }
        // The system is a local of this iteration while the engine lives on, so it must be taken
        // out on success and failure alike before it is destroyed.
        e.RemoveSystem(&system);
    }
    e.Reset();
    User::SetStore(nullptr);
    return failures ? 1 : 0;
}

// Pictures for and of the mission end screens:
//   skyhook_end_pictures unlocks OUT_DIR
//       each helicopter's and weapon's model, 544 x 256, for the completed screen's unlock panel;
//   skyhook_end_pictures screens OUT_DIR WIDTH HEIGHT LANGUAGE
//       end-completed-LANGUAGE-WxH.png (a first win of mission 4, which unlocks a helicopter and
//       a weapon) and end-failed-LANGUAGE-WxH.png (a crash), both over mission 1 in play.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "GameTypes.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "game/helicopter/Helicopter.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/rescue/SafeZone.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/PopupLayer.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "render/scene/MeshRenderer.h"
#include "render/scene/RenderSystem.h"
#include "store/KeyValueStore.h"
#include "ui/UiSystem.h"

namespace {

using namespace sky;

// Lit from the upper left against the colour of the unlock panel's picture frame.
const char* kStudio = R"({"name": "Studio", "objects": [
  {"name": "Settings", "components": [{"type": "RenderSettings", "fog": false, "ambientColor": "#dfe7ee", "ambientIntensity": 0.8}]},
  {"name": "Sun", "rotation": [50, -40, 0], "components": [{"type": "Light", "color": "#fff4e0", "intensity": 1.25}]},
  {"name": "Cam", "components": [{"type": "Camera", "clearMode": "SolidColor", "backgroundColor": "#3d5a6e",
                                  "fieldOfView": 24}]}]})";

// One picture to take: name becomes the file name, templ is the path handed to
// Templates::Instantiate.
struct Model {
    const char* name;
    const char* templ;
};

// The start of templ matters as well as the whole: Unlocks picks the camera margin by whether it
// begins with "Helicopters/".
const Model kModels[] = {
    {"Sokol", "Helicopters/Sokol_Menu"}, {"Ninja", "Helicopters/Ninja_Menu"}, {"Cobra", "Helicopters/Cobra_Menu"},
    {"NH90", "Helicopters/NH90_Menu"}, {"WZ10", "Helicopters/WZ10_Menu"}, {"Stallion", "Helicopters/Stallion_Menu"},
    {"Apache", "Helicopters/Apache_Menu"}, {"Halo", "Helicopters/Halo_Menu"}, {"Hind", "Helicopters/Hind_Menu"},
    {"Moonpod", "Helicopters/Moonpod_Menu"}, {"M60", "Weapons/M60"}, {"Rocket", "Weapons/Rocket"},
    {"Minigun", "Weapons/Minigun"}, {"TOW", "Weapons/TOW"}, {"M60DoorMounted", "Weapons/M60DoorMounted"},
    {"MinigunDoorMounted", "Weapons/MinigunDoorMounted"}, {"MinimiDoorMounted", "Weapons/MinimiDoorMounted"},
    {"GrenadeLauncherNose", "Weapons/GrenadeLauncherNose"}, {"Gunpod", "Weapons/Gunpod"},
    {"GunpodGatling", "Weapons/GunpodGatling"}, {"GrenadeLauncherDoorMounted", "Weapons/GrenadeLauncherDoorMounted"},
};

// Prints the path to stdout on success and the renderer's message to stderr on failure, so that
// stdout is a plain list of the pictures written.
bool Save(Renderer& r, const std::filesystem::path& file) {
    std::string error;
    if (!r.SaveScreenshot(file, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

// A three-quarter side view that fits the model's bounds into the picture.
void Frame(GameObject& model, GameObject& cam, float aspect, float margin) {
    // The box starts inside out, so the first mesh with bounds replaces both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (MeshRenderer* m : model.GetComponentsInChildren<MeshRenderer>()) {
        glm::vec3 a, b;
        if (!m->WorldBounds(a, b)) continue;
        lo = glm::min(lo, a);
        hi = glm::max(hi, b);
    }
    // No mesh had bounds, so the box is still inside out; the camera stays where the scene put it.
    if (lo.x > hi.x) return;
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const glm::vec3 size = hi - lo;
    // The long side across the wide picture, the height within its short side.
    const float across = std::max(size.x, size.z) * 0.5f, up = size.y * 0.5f;
    // 12 degrees is half of kStudio's fieldOfView of 24, so the two must change together. For 544
    // x 256 the aspect is 2.125, which gives tanUp about 0.213 and tanAcross about 0.452.
    const float tanUp = std::tan(glm::radians(12.0f)), tanAcross = tanUp * aspect;
    // The direction that needs more room decides the distance, and half the thin side is added
    // because the model's near face stands that much closer than its centre. A model of 10 x 4 x 3
    // with margin 0.95 needs max(5 / 0.452, 2 / 0.213) = 11.07, so the camera stands at 11.07 *
    // 0.95 + 1.5, about 12.0.
    const float distance = std::max(across / tanAcross, up / tanUp) * margin + std::min(size.x, size.z) * 0.5f;
    const glm::vec3 dir = glm::normalize(glm::vec3(-1.0f, 0.32f, 0.55f));
    cam.SetPosition(centre + dir * distance);
    cam.SetRotation(glm::quatLookAtLH(glm::normalize(-dir), glm::vec3(0, 1, 0)));
}

// Loads the studio anew for each model, instantiates the model, aims the camera by its bounds and
// saves the picture. The first failure ends the run with 1, leaving the pictures already written.
int Unlocks(Engine& e, Renderer& r, const std::filesystem::path& out, float aspect) {
    for (const Model& m : kModels) {
        if (auto loaded = e.LoadSceneFromText(kStudio, "studio.json"); !loaded) {
            std::fprintf(stderr, "%s\n", loaded.message().c_str());
            return 1;
        }
        e.Frame(1.0f / 60.0f);
        GameObject* model = e.templates().Instantiate(m.templ, nullptr);
        if (!model) {
            std::fprintf(stderr, "no template %s\n", m.templ);
            return 1;
        }
        // The model gets a frame in the scene before Frame measures its world bounds.
        e.Frame(1.0f / 60.0f);
        // A helicopter's rotor disc pads its bounds already; a gun's near end looms larger.
        const bool helicopter = std::string(m.templ).starts_with("Helicopters/");
        Frame(*model, *e.Find("Cam"), aspect, helicopter ? 0.95f : 1.6f);
        // The camera has only just moved, so another frame must be drawn before the screenshot;
        // without it the picture would show the view from before the framing.
        e.Frame(1.0f / 60.0f);
        if (!Save(r, out / (std::string(m.name) + ".png"))) return 1;
    }
    return 0;
}

// Steps the game by a fixed 1/60 s, whatever the real time taken, so a picture comes from the same
// number of frames on a slow machine. The count is cut to a whole number: 1.5 s is 90 frames.
void Run(Engine& e, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) e.Frame(1.0f / 60.0f);
}

int Screens(Engine& e, Renderer& r, const std::filesystem::path& out, const std::string& size, Language::eLanguage lang,
            const std::string& langName) {
    for (const char* which : {"completed", "failed"}) {
        // User's state is static and shared by both passes: the completed pass sets mission
        // rewards and dogtags in it, so the profile is reset before each load.
        User::ResetToInitial();
        if (auto loaded = e.LoadSceneNow(e.sceneList()[0]); !loaded) {
            std::fprintf(stderr, "%s\n", loaded.message().c_str());
            return 1;
        }
        e.Frame(1.0f / 60.0f);
        // Set on each pass, before either end screen is opened, so that both pictures use the
        // language asked for.
        Localization::Instance->SetLanguage(lang);
        Localization::ResetFont();
        GameManager* gm = GameManager::Current();
        auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get());
        // popups is null too when the popup layer is of another class, as dynamic_cast then yields
        // null.
        if (!gm || !popups) {
            std::fprintf(stderr, "mission 1 made no controller or popup layer\n");
            return 1;
        }
        gm->PlayFromHangar();
        Run(e, 1.0f);
        if (std::string(which) == "failed") {
            // With a checkpoint taken, so the screen offers all its ways on.
            for (SafeZone* z : e.FindObjectsOfType<SafeZone>(true))
                if (z->isCheckpoint && z->gameObject().CompareTag("Checkpoint")) {
                    z->SaveState();
                    break;
                }
            // Ten times the full health is taken at once, so the helicopter is lost however much
            // it has left.
            gm->helicopter->AddHealth(-10.0f * gm->maxHealth, eDeathType::crash);
            Run(e, 1.5f);
        } else {
            // The result is filled in by hand and given straight to the popup layer: mission 4 is
            // never played, and mission 1 stays loaded behind the screen.
            Result won;
            won.mission = *GameSettings::GetMission(4);
            // On a first win the run is its own best time, hence the same value in both fields.
            won.ElapsedTime = 287.0f;
            won.BestTime = 287.0f;
            won.rewardStars = 2;
            won.coins = won.mission.RewardComplete;
            User::CurrentMissionrewards = 1 | 4;
            User::RegisterDogtag(4, 0);
            User::RegisterDogtag(4, 3);
            gm->ShowHud(false);  // as the controller's success does
            popups->ShowMissionCompletedGUI(won);
            Run(e, 0.5f);  // the reward half counted, the helicopter shown
        }
        if (!Save(r, out / ("end-" + std::string(which) + "-" + langName + "-" + size + ".png"))) return 1;
    }
    return 0;
}

}  // namespace

// Returns 0 when the pictures are written, 1 when the window, the renderer, a scene or a picture
// fails, and 2 for bad arguments or an unknown language.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // argc counts the program's name, so the mode and its four arguments make 6.
    const bool screens = mode == "screens" && argc > 5;
    if ((mode != "unlocks" || argc < 3) && !screens) {
        std::fprintf(stderr, "usage: %s unlocks OUT_DIR | screens OUT_DIR WIDTH HEIGHT LANGUAGE\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[2];
    WindowOptions o;
    o.width = screens ? std::atoi(argv[3]) : 544;
    o.height = screens ? std::atoi(argv[4]) : 256;
    o.hidden = true;
    std::string error;
    auto window = Window::Create(o, &error);
    if (!window) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    Renderer r(*window);
    if (!r.Init(&error)) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    std::filesystem::create_directories(out);

    Resources::SetRoot(SKYHOOK_ASSETS);
    Engine& e = Engine::Instance();
    RegisterGameTypes(e.types());
    MapLoader::Install(e);
    e.SetSceneList({{3, "Mission1", "maps/Mission1.tmj"}});
    // The profile lives in memory only, so resetting it and registering dogtags leaves no trace
    // after the run.
    auto store = KeyValueStore::InMemory();
    User::SetStore(store.get());
    GameSettings tables;
    PhysicsSystem physics;
    RenderSystem render(&r);
    render.SetPresent(false);
    UiSystem ui(r.fonts());
    ui.SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    // The lambda holds ui by reference, so render must draw no frame once ui is gone.
    render.SetScreenPass([&ui](Renderer& rr) { ui.Draw(rr); });
    e.AddSystem(&ui);
    e.AddSystem(&render);
    int code = 0;
    if (screens) {
        const std::string langName = argv[5];
        const auto lang = Language::IdFromName(langName);
        if (!lang) { std::fprintf(stderr, "no language %s\n", argv[5]); code = 2; }
        else code = Screens(e, r, out, std::string(argv[3]) + "x" + argv[4], *lang, langName);
    } else {
        code = Unlocks(e, r, out, static_cast<float>(o.width) / static_cast<float>(o.height));
    }
    // The engine is a singleton that outlives main's locals, so it has to let go of both systems
    // before they are destroyed on return.
    e.RemoveSystem(&render);
    e.RemoveSystem(&ui);
    e.Reset();
    // store is freed when main returns; User must not keep a pointer to it.
    User::SetStore(nullptr);
    return code;
}

// Writes the checkpoint screen (in flight, and its service panel), the shop and the refuel
// screen as the game draws them, to look at:
//   skyhook_coin_pictures OUT_DIR WIDTH HEIGHT LANGUAGE
// Files: checkpoint-, checkpoint-panel-, shop-, shop-alert- and refuel-LANGUAGE-WIDTHxHEIGHT.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "GameTypes.h"
#include "Options.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "core/SystemLanguage.h"
#include "core/Time.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IHeliWeapon.h"
#include "game/profile/User.h"
#include "game/rescue/SafeZone.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/CheckpointGUI.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ShopPopupGUI.h"
#include "input/Input.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "render/scene/RenderSystem.h"
#include "store/KeyValueStore.h"
#include "ui/UiSystem.h"

namespace {

using namespace sky;

// Looked up on each call rather than kept, since main loads two scenes one after the other. The
// result is null if the current layer is not a PopupLayer.
PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }

// Each step is a fixed 1/60 second, so Run(60) is one second of game time however long the drawing
// takes.
void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        Input::BeginFrame();
        Engine::Instance().Frame(1.0f / 60.0f);
    }
}

// Finds the scene by its build index in the list that main sets, not by its position there. A
// failed load prints its reason, while an index that is not listed just returns false.
bool Load(int index) {
    Engine& e = Engine::Instance();
    for (const SceneEntry& s : e.sceneList())
        if (s.buildIndex == index) {
            if (auto loaded = e.LoadSceneNow(s); !loaded) {
                std::fprintf(stderr, "%s\n", loaded.message().c_str());
                return false;
            }
            // Two frames let the new scene's objects start before the caller looks them up.
            Run(2);
            return true;
        }
    return false;
}

// Matches on the object's name because SafeZone alone does not tell the checkpoint from other
// zones. Returns null if there is none, which main checks.
SafeZone* Checkpoint() {
    for (SafeZone* z : Engine::Instance().FindObjectsOfType<SafeZone>(true))
        if (z->gameObject().name() == "Checkpoint") return z;
    return nullptr;
}

}  // namespace

// Exits with 2 for missing arguments, and with 1 if the setup fails or a picture could not be
// saved.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: skyhook_coin_pictures OUT_DIR WIDTH HEIGHT LANGUAGE\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    WindowOptions o;
    o.width = std::atoi(argv[2]);
    o.height = std::atoi(argv[3]);
    o.hidden = true;
    const std::string language = argv[4];
    const std::string suffix = "-" + language + "-" + std::to_string(o.width) + "x" + std::to_string(o.height) + ".png";
    // Has to come before the window is created, because SDL picks its video driver when video
    // starts. The override priority also beats a driver set in the environment, so no display is
    // needed.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    std::string error;
    auto window = Window::Create(o, &error);
    if (!window) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    Renderer r(*window);
    if (!r.Init(&error)) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
    std::filesystem::create_directories(out);

    Resources::SetRoot(SKYHOOK_ASSETS);
    SystemLanguage::Override(SystemLanguageName(language));
    // The profile lives in memory, so a run neither reads nor changes a saved one. User gets only
    // a plain pointer, and the store stays owned here.
    auto store = KeyValueStore::InMemory();
    User::SetStore(store.get());
    Engine& e = Engine::Instance();
    RegisterGameTypes(e.types());
    MapLoader::Install(e);
    GameSettings tables;
    PhysicsSystem physics;
    const glm::vec2 screen(static_cast<float>(o.width), static_cast<float>(o.height));
    RenderSystem render(&r, screen);
    render.SetPresent(false);
    UiSystem ui(r.fonts(), screen);
    // The interface is drawn inside the renderer's own pass, so it ends up in the screenshots. The
    // lambda refers to ui, which must outlive the last frame.
    render.SetScreenPass([&ui](Renderer& rr) { ui.Draw(rr); });
    e.AddSystem(&render);
    e.AddSystem(&ui);
    Input::SetScreenSize(o.width, o.height);
    // The first number is the build index that Load looks for: 3 for the mission and 1 for the
    // menu.
    e.SetSceneList({{1, "Menu", "scenes/Menu.json"}, {3, "Mission1", "maps/Mission1.tmj"}});

    int code = 0;
    auto shoot = [&](const std::string& name) {
        const auto file = out / (name + suffix);
        if (!r.SaveScreenshot(file, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            // A failed picture only marks the exit code, and the rest are still written.
            code = 1;
        } else {
            std::printf("%s\n", file.c_str());
        }
    };

    // Mission 1, landed in its checkpoint zone with the door guns fitted.
    if (!Load(3)) return 1;
    GameManager* gm = GameManager::Current();
    if (!gm) { std::fprintf(stderr, "mission 1 has no controller\n"); return 1; }
    // Level, helicopter, door weapon and coins are put in the profile before PlayFromHangar starts
    // the flight.
    User::ActLevel = 40;
    User::ActHelicopterType = HelicopterInfo::eType::Sokol;
    User::SetActDoorWeaponType(WeaponInfo::eType::M60DoorMounted);
    User::coins = 2450;
    gm->PlayFromHangar();
    Run(30);
    SafeZone* zone = Checkpoint();
    Helicopter* heli = gm->helicopter.get();
    if (!zone || !heli) { std::fprintf(stderr, "no checkpoint zone or helicopter\n"); return 1; }
    // Sets the helicopter two units above the zone and takes away its speed, so that it settles
    // there instead of drifting out.
    heli->gameObject().SetPosition(zone->gameObject().position() + glm::vec3(0.0f, 2.0f, 0.0f));
    if (Rigidbody* b = heli->rigidbody()) b->SetVelocity(glm::vec3(0.0f));
    // Waits at most 600 frames, ten seconds of game time, and stops as soon as the checkpoint
    // screen exists.
    for (int i = 0; i < 600 && !Popups()->checkpointGUI; ++i) Run(1);
    Run(600);  // the camera catches up
    shoot("checkpoint");

    // The service panel, with something to buy: the tutorial's button opens it.
    auto* checkpoint = Popups()->checkpointGUI ? Popups()->checkpointGUI->GetComponent<CheckpointGUI>() : nullptr;
    if (!checkpoint) { std::fprintf(stderr, "the checkpoint screen did not open\n"); return 1; }
    // Damage and ammunition are set before the button is pressed, so the panel already opens on
    // them. With a maximum of 100, health would be 62.
    gm->health = gm->maxHealth * 0.62f;
    for (Component* c : heli->AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c)) w->SetCurrentAmmo(w->MaxAmmo() / 5);
    checkpoint->OnCheckpointButton();
    Run(10);
    shoot("checkpoint-panel");
    checkpoint->takeOff();

    // The shop and the refuel screen over the menu, where the coins chip opens the shop.
    if (!Load(1)) return 1;
    Run(60);
    Popups()->ShowShopPopupGUI();
    Run(10);
    shoot("shop");
    // Fuel bought with a full tank: the alert shows as a toast over the shop.
    User::SetLifes(User::MaxLifes);
    // Calls the purchase handler directly rather than pressing its button. With the tank full it
    // is refused, which is what brings up the alert.
    if (GameObject* o = Popups()->shopPopupGUI.get())
        if (auto* shop = o->GetComponent<ShopPopupGUI>()) shop->OnBuyFuelCoins5();
    // Half a second: long enough for the toast to appear and too short for it to fade.
    Run(30);
    shoot("shop-alert");
    Popups()->CloseShopPopupGUI();
    // The tank goes from full to empty so that the refuel screen is drawn for a player who has run
    // out.
    User::SetLifes(0);
    Popups()->ShowOutOfFuelGUI();
    Run(10);
    shoot("refuel");

    // The engine was given the addresses of these two locals, so they are taken out before main
    // ends and destroys them. The store is detached from User below for the same reason.
    e.RemoveSystem(&ui);
    e.RemoveSystem(&render);
    e.Reset();
    User::SetStore(nullptr);
    return code;
}

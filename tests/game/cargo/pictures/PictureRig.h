// What a picture program needs to load a mission and draw it offscreen: a hidden window, the
// renderer, the engine with the game's types and maps, a throwaway profile, physics and the UI.
//   PictureRig rig(argc, argv, "cargo_pictures");   // OUT_DIR [width height]
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "GameTypes.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
#include "input/Input.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "render/scene/RenderSystem.h"
#include "store/KeyValueStore.h"
#include "ui/UiSystem.h"

// Members are destroyed in reverse order, so the UI and render systems go before the renderer, and
// the renderer before the window it was built on. Keep that order when adding a member.
struct PictureRig {
    // A failure returns early and leaves the later members null. The size is read only when both
    // numbers are given: OUT_DIR with a width alone still yields 1280 by 720.
    PictureRig(int argc, char** argv, const char* defaultOut) : out(argc > 1 ? argv[1] : defaultOut) {
        using namespace sky;
        // Has to come before the window is created. The override priority wins even over a video
        // driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        WindowOptions o;
        o.width = argc > 3 ? std::atoi(argv[2]) : 1280;
        o.height = argc > 3 ? std::atoi(argv[3]) : 720;
        o.hidden = true;
        std::string error;
        window = Window::Create(o, &error);
        if (!window) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        renderer = std::make_unique<Renderer>(*window);
        if (!renderer->Init(&error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            // ready() looks only at this pointer, so a renderer that failed to start must not stay
            // in it.
            renderer.reset();
            return;
        }
        std::filesystem::create_directories(out);
        Resources::SetRoot(SKYHOOK_ASSETS);
        Engine& e = Engine::Instance();
        // The game's types and the map loader must be in place before a program loads its mission.
        RegisterGameTypes(e.types());
        MapLoader::Install(e);
        store = KeyValueStore::InMemory();
        // User gets a plain pointer while the rig keeps ownership, so the destructor clears it
        // before the store is freed.
        User::SetStore(store.get());
        tables = std::make_unique<GameSettings>();
        physics = std::make_unique<PhysicsSystem>();
        render = std::make_unique<RenderSystem>(renderer.get());
        render->SetPresent(false);
        ui = std::make_unique<UiSystem>(renderer->fonts());
        ui->SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
        // The pass captures this rig by address, one reason it must not be copied.
        render->SetScreenPass([this](Renderer& rr) { ui->Draw(rr); });
        e.AddSystem(ui.get());
        e.AddSystem(render.get());
        Input::SetScreenSize(o.width, o.height);
    }
    // Also runs after a failed start, hence the null checks. The systems leave the engine before
    // their owners free them, and the engine is reset while the physics, tables and store still
    // exist.
    ~PictureRig() {
        sky::Engine& e = sky::Engine::Instance();
        if (render) e.RemoveSystem(render.get());
        if (ui) e.RemoveSystem(ui.get());
        e.Reset();
        sky::User::SetStore(nullptr);
    }
    PictureRig(const PictureRig&) = delete;
    PictureRig& operator=(const PictureRig&) = delete;
    // False when no window or renderer could be had (the reason is printed).
    bool ready() const { return renderer != nullptr; }

    std::filesystem::path out;
    std::unique_ptr<sky::Window> window;
    std::unique_ptr<sky::Renderer> renderer;
    std::unique_ptr<sky::KeyValueStore> store;
    std::unique_ptr<sky::GameSettings> tables;
    std::unique_ptr<sky::PhysicsSystem> physics;
    std::unique_ptr<sky::RenderSystem> render;
    std::unique_ptr<sky::UiSystem> ui;
};

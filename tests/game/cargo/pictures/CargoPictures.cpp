// Flies mission 3 by placing the helicopter (held kinematic), hooks the first crate and writes
// a picture at each stage of the trip:
//   skyhook_cargo_pictures OUT_DIR [width height]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "PictureRig.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "core/Templates.h"
#include "game/cargo/CargoCollector.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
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
// Every frame advances the game by this fixed step, however long the drawing takes, so the flight
// does not depend on the machine's speed.
constexpr float kDt = 1.0f / 60.0f;
}

int main(int argc, char** argv) {
    using namespace sky;
    // The rig owns the renderer and the systems used below and resets the engine when destroyed,
    // so it has to live until main returns.
    PictureRig rig(argc, argv, "cargo_pictures");
    if (!rig.ready()) return 1;
    const std::filesystem::path& out = rig.out;
    Renderer& r = *rig.renderer;
    Engine& e = Engine::Instance();
    std::string error;

    e.SetSceneList({{5, "Mission3", "maps/Mission3.tmj"}});
    if (auto loaded = e.LoadSceneNow(e.sceneList()[0]); !loaded) {
        std::fprintf(stderr, "%s\n", loaded.message().c_str());
        return 1;
    }
    // Input is begun before the engine's frame, and all the motion and waiting below goes through
    // here.
    auto frame = [&] {
        Input::BeginFrame();
        e.Frame(kDt);
    };
    // The scene runs once before the manager and its helicopter are looked up.
    frame();
    GameManager* gm = GameManager::Current();
    Helicopter* heli = gm ? gm->helicopter.get() : nullptr;
    if (!heli) {
        std::fprintf(stderr, "mission 3 made no helicopter\n");
        return 1;
    }
    gm->PlayFromHangar();
    heli->rigidbody()->SetKinematic(true);
    GameObject& h = heli->gameObject();
    // Runs a frame for each step, so the rope and its load trail behind as in flight. At speed 8 a
    // step is about 0.13, and the 160 units to the meadow take about 1200 frames.
    auto moveTo = [&](glm::vec2 to, float speed) {
        glm::vec3 p = h.position();
        for (glm::vec2 d = to - glm::vec2(p); glm::length(d) > 1e-3f; d = to - glm::vec2(p)) {
            p += glm::vec3(glm::normalize(d) * std::min(glm::length(d), speed * kDt), 0.0f);
            h.SetPosition(p);
            frame();
        }
    };
    // The cast drops a part of a frame, so a wait shorter than one step runs nothing.
    auto wait = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) frame();
    };
    int code = 0;
    // Runs no frame of its own, so move or wait before calling it. A failed picture sets the exit
    // code but the flight goes on and the later ones are still tried.
    auto shoot = [&](const char* name) {
        const auto file = out / (std::string(name) + ".png");
        if (!r.SaveScreenshot(file, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            code = 1;
        }
        const CargoCollector* hook = CargoCollector::Find();
        std::printf("%s: helicopter at %.1f %.1f, hook %s\n", file.c_str(), h.position().x, h.position().y,
                    hook && hook->IsTaken() ? "carrying" : "free");
    };
    // Every kind of crate on the meadow before the river.
    float kindX = 153.0f;
    for (const char* kind : {"Cargo/Medicine", "Cargo/Shells", "Cargo/FuelDrums", "Cargo/BuildPiece"}) {
        e.templates().Instantiate(kind, {kindX, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        kindX += 4.5f;
    }
    wait(1.0f);
    shoot("cargo_pad");
    moveTo({0.0f, 12.0f}, 5.0f);
    moveTo({160.0f, 12.0f}, 8.0f);
    moveTo({160.0f, 9.5f}, 3.0f);
    wait(2.0f);
    shoot("cargo_kinds");
    moveTo({160.0f, 12.0f}, 3.0f);
    moveTo({78.0f, 12.0f}, 8.0f);
    wait(3.0f);
    shoot("cargo_over_crate");
    // Dips over the crate at x 78, pauses for the hook and climbs again. Nothing here stops the
    // program if the hook stays empty; the printed line after the next picture tells.
    moveTo({78.0f, 8.4f}, 2.0f);
    wait(1.5f);
    moveTo({78.0f, 13.0f}, 2.0f);
    wait(1.0f);
    shoot("cargo_lifted");
    moveTo({118.0f, 16.0f}, 6.0f);
    shoot("cargo_swinging");
    moveTo({200.0f, 18.0f}, 6.0f);
    moveTo({254.0f, 18.0f}, 6.0f);
    shoot("cargo_over_river");
    moveTo({272.0f, 18.0f}, 3.0f);
    // Comes down from 18 to 10.5 so that the hanging crate reaches the delivery zone, then waits
    // before the picture.
    moveTo({272.0f, 10.5f}, 2.0f);
    wait(2.0f);
    shoot("cargo_delivered");
    return code;
}

// Flies missions 37 and 30 by placing the helicopter (held kinematic) and writes a picture at
// each stage: the fast ropes at the pad and over a ledge, a build piece carried and set in place.
//   skyhook_transport_pictures OUT_DIR [width height]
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
#include "game/rescue/SoldierCollector.h"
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
constexpr float kDt = 1.0f / 60.0f;
}

int main(int argc, char** argv) {
    using namespace sky;
    PictureRig rig(argc, argv, "transport_pictures");
    if (!rig.ready()) return 1;
    const std::filesystem::path& out = rig.out;
    Renderer& r = *rig.renderer;
    Engine& e = Engine::Instance();
    std::string error;

    int code = 0;
    GameObject* h = nullptr;
    auto frame = [&] {
        Input::BeginFrame();
        e.Frame(kDt);
    };
    // Loads a mission from a profile at its point of the campaign and holds its helicopter kinematic.
    auto load = [&](int level, int index, const char* name, const char* map) {
        e.Reset();
        User::ActLevel = level;
        e.SetSceneList({{index, name, map}});
        if (auto loaded = e.LoadSceneNow(e.sceneList()[0]); !loaded) {
            std::fprintf(stderr, "%s\n", loaded.message().c_str());
            return false;
        }
        frame();
        GameManager* gm = GameManager::Current();
        if (!gm || !gm->helicopter) return false;
        gm->PlayFromHangar();
        gm->helicopter->rigidbody()->SetKinematic(true);
        h = &gm->helicopter->gameObject();
        return true;
    };
    auto moveTo = [&](glm::vec2 to, float speed) {
        glm::vec3 p = h->position();
        for (glm::vec2 d = to - glm::vec2(p); glm::length(d) > 1e-3f; d = to - glm::vec2(p)) {
            p += glm::vec3(glm::normalize(d) * std::min(glm::length(d), speed * kDt), 0.0f);
            h->SetPosition(p);
            frame();
        }
    };
    auto wait = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) frame();
    };
    auto shoot = [&](const char* name) {
        const auto file = out / (std::string(name) + ".png");
        if (!r.SaveScreenshot(file, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            code = 1;
        }
        const GameManager* gm = GameManager::Current();
        std::printf("%s: helicopter at %.1f %.1f, %d on board, %d delivered\n", file.c_str(), h->position().x, h->position().y,
                    gm ? gm->onHeli : 0, gm ? gm->saved : 0);
    };

    // Mission 37: rangers take the fast ropes at the pad and let go on the cliff ledge.
    if (!load(37, 39, "Mission37", "maps/Mission37.tmj")) return 1;
    moveTo({0.0f, 6.5f}, 3.0f);
    wait(6.0f);
    shoot("fastrope_pickup");
    moveTo({0.0f, 22.0f}, 4.0f);
    moveTo({86.5f, 22.0f}, 8.0f);
    moveTo({86.5f, 17.0f}, 3.0f);
    wait(2.0f);
    shoot("fastrope_over_ledge");
    moveTo({92.5f, 17.0f}, 2.0f);
    wait(2.5f);
    shoot("fastrope_ledge");

    // Mission 30: the bridge span carried from the base marker and set over the river gap.
    if (!load(30, 32, "Mission30", "maps/Mission30.tmj")) return 1;
    wait(1.0f);
    shoot("build_marker");
    moveTo({20.0f, 20.0f}, 5.0f);
    moveTo({20.0f, 7.7f}, 2.0f);
    wait(1.5f);
    moveTo({20.0f, 20.0f}, 3.0f);
    moveTo({150.0f, 20.0f}, 8.0f);
    wait(1.0f);
    shoot("build_carrying");
    moveTo({180.0f, 20.0f}, 4.0f);
    moveTo({180.0f, 10.0f}, 2.0f);
    wait(2.0f);
    moveTo({180.0f, 16.0f}, 3.0f);
    shoot("build_bridge");

    return code;
}

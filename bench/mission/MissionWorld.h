// A mission scene in a benchmark, loaded as the game loads it.
#pragma once
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "GameTypes.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
#include "input/Input.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "render/scene/RenderSystem.h"
#include "store/KeyValueStore.h"

namespace bench {

// A mission scene loaded the way the game loads it, with the hangar's play pressed.
// Returns the controller, or nullptr (and marks the benchmark skipped) when it cannot be had.
struct MissionWorld {
    std::unique_ptr<sky::KeyValueStore> store = sky::KeyValueStore::InMemory();
    sky::GameSettings tables;
    sky::PhysicsSystem physics;
    sky::RenderSystem visibility{nullptr};

    // `extra` is another engine system to run with the scene (the UI system, say), added before the load.
    sky::GameManager* Start(benchmark::State& state, int buildIndex, const char* name, const char* file,
                            sky::EngineSystem* extra = nullptr) {
        sky::Resources::SetRoot(SKYHOOK_ASSETS);
        sky::Engine& e = sky::Engine::Instance();
        e.Reset();
        sky::Time::Reset();
        sky::Input::Reset();
        RegisterGameTypes(e.types());
        sky::MapLoader::Install(e);
        sky::User::SetStore(store.get());
        e.AddSystem(&visibility);
        if (extra) e.AddSystem(extra);
        e.SetSceneList({{buildIndex, name, file}});
        if (std::string err = e.LoadSceneNow(e.sceneList()[0]).message(); !err.empty()) {
            state.SkipWithError(err.c_str());
            return nullptr;
        }
        e.Frame(1.0f / 60.0f);
        sky::GameManager* gm = sky::GameManager::Current();
        if (!gm) {
            state.SkipWithError("no GameManager in the scene");
            return nullptr;
        }
        gm->PlayFromHangar();
        return gm;
    }
    ~MissionWorld() {
        sky::Engine::Instance().RemoveSystem(&visibility);
        sky::Engine::Instance().Reset();
        sky::User::SetStore(nullptr);
    }
};

}  // namespace bench

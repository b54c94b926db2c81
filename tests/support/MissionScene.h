#pragma once
#include <string>

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "Harness.h"
#include "core/Resources.h"
#include "game/mission/GameManager.h"
#include "game/screens/HUD.h"
#include "map/MapLoader.h"
#include "render/scene/RenderSystem.h"

namespace sky::test {

// A mission map loaded as the game loads it: every game type, the map reader and the visibility
// pass that wakes soldiers (nothing is drawn). The fixture keeps its harness, physics and profile.
class MissionScene {
public:
    explicit MissionScene(Harness& h) : h_(h) {}
    ~MissionScene() {
        if (added_) h_.engine().RemoveSystem(&visibility_);
    }
    MissionScene(const MissionScene&) = delete;
    MissionScene& operator=(const MissionScene&) = delete;

    // Loads the map as scene `index` and runs its first frame; the mission controller and its HUD must be there.
    void Load(int index, const std::string& name, const std::string& map) {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(h_.engine().types());
        MapLoader::Install(h_.engine());
        h_.engine().AddSystem(&visibility_);
        added_ = true;
        h_.engine().SetSceneList({{index, name, map}});
        ASSERT_EQ(h_.engine().LoadSceneNow(h_.engine().sceneList()[0]).message(), "");
        h_.Frames(1);
        ASSERT_NE(gm(), nullptr);
        ASSERT_NE(hud(), nullptr);
    }
    // Takes the visibility pass out before the engine's objects go.
    void Unload() {
        if (added_) h_.engine().RemoveSystem(&visibility_);
        added_ = false;
        h_.engine().Reset();
    }

    static GameManager* gm() { return GameManager::Current(); }
    static HUD* hud() { return gm() && gm()->hudObject ? gm()->hudObject->GetComponent<HUD>() : nullptr; }

private:
    Harness& h_;
    RenderSystem visibility_{nullptr};
    bool added_ = false;
};

}  // namespace sky::test

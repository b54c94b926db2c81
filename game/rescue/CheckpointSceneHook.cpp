/*
 * Passes the engine's scene-unload callback on to MissionCheckpoints::Clear through one static
 * hook object.
 */
#include "game/rescue/CheckpointSceneHook.h"

#include "game/rescue/MissionCheckpoints.h"

namespace sky {

void CheckpointSceneHook::SceneUnloaded() { MissionCheckpoints::Clear(); }

void CheckpointSceneHook::Install(Engine& engine) {
    static CheckpointSceneHook hook;
    engine.AddSystem(&hook);
}

}  // namespace sky

#pragma once
#include "core/Engine.h"

namespace sky {

// Empties the checkpoint registry whenever a scene is unloaded, before the next scene's
// objects register, so no snapshot of one level survives into another.
class CheckpointSceneHook : public EngineSystem {
public:
    void SceneUnloaded() override;

    // Adds the one hook to the engine; calling again does nothing.
    static void Install(Engine& engine);
};

}  // namespace sky

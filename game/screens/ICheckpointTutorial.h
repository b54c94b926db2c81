#pragma once
#include <vector>

namespace sky {

class GameObject;

// What the checkpoint screen tells the tutorial controller, which the application root holds
// as its p_Tutorial: the controls the tutorial points at, and that the helicopter took off.
class ICheckpointTutorial {
public:
    virtual ~ICheckpointTutorial() = default;
    virtual void SetCheckpointControls(GameObject* cpButton, GameObject* ammoButton,
                                       const std::vector<GameObject*>& takeOffButtons) = 0;
    virtual void ChecckpointDone() = 0;
};

}  // namespace sky

#pragma once

namespace sky {

class GameObject;

// An enemy convoy vehicle that drives to soldiers to capture them.
class ISoldierCaptor {
public:
    virtual ~ISoldierCaptor() = default;
    virtual GameObject* CaptureTarget() const = 0;
    virtual void SetCaptureTarget(GameObject* soldier) = 0;
};

}  // namespace sky

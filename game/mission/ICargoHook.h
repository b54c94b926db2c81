#pragma once
#include <glm/vec3.hpp>

namespace sky {

// The helicopter's cargo hook.
class ICargoHook {
public:
    virtual ~ICargoHook() = default;
    virtual bool IsTaken() const = 0;
    virtual void DetachOnDeath(const glm::vec3& at) = 0;
    // Which side of the helicopter a fast rope hangs on (+1 or -1).
    virtual void SetSide(int side) = 0;
    // A safe zone took the crate: the hook lets go of it.
    virtual void SetFree() = 0;
};

}  // namespace sky

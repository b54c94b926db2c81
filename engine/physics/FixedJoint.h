#pragma once
#include "physics/Joint.h"

namespace sky {

// Keeps the two bodies in the pose they had when it was made (the hook and its crate).
class FixedJoint : public Joint {
protected:
    JointId Make(PhysicsWorld& world, JointDesc& desc) const override;
};

}  // namespace sky

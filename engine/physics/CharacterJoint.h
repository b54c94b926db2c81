#pragma once
#include "physics/Joint.h"

namespace sky {

// A ball joint with twist and swing limits (rope segments).
class CharacterJoint : public Joint {
public:
    glm::vec3 axis{1.0f, 0.0f, 0.0f};       // twist axis, this object's frame
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float twistLimit = 20.0f;   // degrees either way
    float swing1Limit = 40.0f;  // about swingAxis
    float swing2Limit = 40.0f;  // about the axis normal to both

protected:
    JointId Make(PhysicsWorld& world, JointDesc& desc) const override;
};

}  // namespace sky

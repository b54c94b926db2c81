/*
 * Fills the caller's joint description with this component's axes and limits, still in degrees,
 * and returns the world's joint id.
 */
#include "physics/CharacterJoint.h"

#include "physics/PhysicsWorld.h"

namespace sky {

JointId CharacterJoint::Make(PhysicsWorld& world, JointDesc& desc) const {
    desc.axis = axis;
    desc.swingAxis = swingAxis;
    desc.twistLimit = twistLimit;
    desc.swing1Limit = swing1Limit;
    desc.swing2Limit = swing2Limit;
    return world.CreateCharacterJoint(desc);
}

}  // namespace sky

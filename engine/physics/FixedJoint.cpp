/*
 * Creates its constraint through CreateFixedJoint, adding nothing to the prepared desc.
 */
#include "physics/FixedJoint.h"

#include "physics/PhysicsWorld.h"

namespace sky {

JointId FixedJoint::Make(PhysicsWorld& world, JointDesc& desc) const { return world.CreateFixedJoint(desc); }

}  // namespace sky

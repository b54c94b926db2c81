#pragma once

namespace sky {

class TypeRegistry;

// Rigidbody, Collider, GroundPolygon, FixedJoint and CharacterJoint for scene data.
void RegisterPhysicsTypes(TypeRegistry& reg);

}  // namespace sky

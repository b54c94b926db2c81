#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "physics/PhysicsTypes.h"

namespace sky {

class Collider;
class GameObject;
class Rigidbody;

// A touch between two colliders, seen from one side. The pointers are valid during the call.
struct Contact {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;     // the other one
    Rigidbody* rigidbody = nullptr;   // the other one's body, if it has one
    GameObject* gameObject = nullptr; // the other collider's object
    std::vector<ContactPoint> points;  // normals point towards this side; empty on exit
    glm::vec3 relativeVelocity{0.0f}; // this side's velocity minus the other's, before the step
};

}  // namespace sky

#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Plain data shared by the physics world and its callers.
namespace sky {

// Index plus generation: a stale id tests invalid instead of reaching a reused slot.
struct PhysicsId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = none
    bool valid() const { return generation != 0; }
    bool operator==(const PhysicsId&) const = default;
    std::uint64_t key() const { return (std::uint64_t(generation) << 32) | index; }
};
struct BodyId : PhysicsId {};
struct ColliderId : PhysicsId {};
struct JointId : PhysicsId {};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class ForceMode {
    Force,           // over the step, scaled by 1/mass
    Impulse,         // at once, scaled by 1/mass
    Acceleration,    // over the step, mass ignored
    VelocityChange,  // at once, mass ignored
};

// Axes whose motion a body may not take (world axes).
enum BodyConstraint : unsigned {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

enum class ShapeKind { Box, Sphere, Capsule, ConvexHull, Polygon };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f};             // Box: full edge lengths
    float radius = 0.5f;              // Sphere, Capsule
    float height = 2.0f;              // Capsule: end to end, caps included
    int axis = 1;                     // Capsule: 0 x, 1 y, 2 z
    std::vector<glm::vec3> points;    // ConvexHull
    std::vector<glm::vec2> polygon;   // Polygon: outline in the x-y plane, either winding
    float depth = 1.0f;               // Polygon: extrusion along z, centred on the pose
};

struct ColliderDesc {
    ShapeDesc shape;
    glm::vec3 scale{1.0f};  // baked into the shape
    Pose pose;              // relative to the body's pivot, or the world pose of a static collider
    bool isTrigger = false;
    int layer = 0;
    float friction = 0.6f;
    float bounciness = 0.0f;
    void* user = nullptr;
};

struct BodyDesc {
    Pose pose;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    float gravityScale = 1.0f;
    bool isKinematic = false;
    unsigned constraints = FreezeNone;
    void* user = nullptr;
};

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    ColliderId collider;
    BodyId body;  // invalid for a static collider
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // points from collider b towards collider a
    float separation = 0.0f;
};

enum class ContactPhase { Enter, Stay, Exit };

// One collider pair, reported once per step after it.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId a, b;
    BodyId bodyA, bodyB;
    std::vector<ContactPoint> points;  // empty on exit
    glm::vec3 relativeVelocity{0.0f};  // a's velocity minus b's, before the step
};

struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId trigger, other;
};

// anchorA is in body a's pivot space; anchorB in body b's pivot space, or a world point
// without body b. axis/swingAxis (character joints) are in body a's pivot space.
struct JointDesc {
    BodyId a, b;
    glm::vec3 anchorA{0.0f};
    glm::vec3 anchorB{0.0f};
    bool autoAnchorB = true;  // anchorB = where anchorA is now
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float twistLimit = 20.0f;   // degrees either way
    float swing1Limit = 40.0f;  // about swingAxis
    float swing2Limit = 40.0f;  // about the third axis
};

}  // namespace sky

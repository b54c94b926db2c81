#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "physics/CollisionLayers.h"
#include "physics/PhysicsTypes.h"

namespace sky {

// The game's rigid-body world on top of Bullet. Bodies, colliders and joints are named by
// ids; a body's pose is its pivot (the scene object's origin), not its centre of mass.
// Contacts and trigger overlaps found during Step are read afterwards from the event lists.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of dt seconds; dt may differ from step to step.
    void Step(float dt);

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);
    CollisionLayers& layers() { return layers_; }
    const CollisionLayers& layers() const { return layers_; }
    // Call after changing the layer matrix so existing pairs follow it.
    void RefreshFilters();

    // Bodies.
    BodyId CreateBody(const BodyDesc& desc);
    // Its colliders stay where they are as static colliders; its joints go.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    void* BodyUser(BodyId body) const;

    Pose BodyPose(BodyId body) const;
    // Pose between the previous step and the last one (alpha 0..1), for drawing.
    Pose InterpolatedBodyPose(BodyId body, float alpha) const;
    // Teleports a dynamic body; a kinematic body moves there over the next step.
    void SetBodyPose(BodyId body, const Pose& pose);

    glm::vec3 Velocity(BodyId body) const;
    void SetVelocity(BodyId body, const glm::vec3& v);
    glm::vec3 AngularVelocity(BodyId body) const;  // radians per second
    void SetAngularVelocity(BodyId body, const glm::vec3& w);
    glm::vec3 PointVelocity(BodyId body, const glm::vec3& worldPoint) const;

    float Mass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    float Drag(BodyId body) const;
    void SetDrag(BodyId body, float drag);
    float AngularDrag(BodyId body) const;
    void SetAngularDrag(BodyId body, float drag);
    bool UsesGravity(BodyId body) const;
    void SetUseGravity(BodyId body, bool on);
    // The share of the world's gravity a body feels (1 by default).
    float GravityScale(BodyId body) const;
    void SetGravityScale(BodyId body, float scale);
    bool IsKinematic(BodyId body) const;
    void SetKinematic(BodyId body, bool on);
    unsigned Constraints(BodyId body) const;
    void SetConstraints(BodyId body, unsigned constraints);

    // In the pivot's frame. Computed from the solid colliders until set.
    glm::vec3 CenterOfMass(BodyId body) const;
    void SetCenterOfMass(BodyId body, const glm::vec3& local);
    void ResetCenterOfMass(BodyId body);
    glm::vec3 WorldCenterOfMass(BodyId body) const;
    // Principal moments; their axes are InertiaTensorRotation in the pivot's frame.
    glm::vec3 InertiaTensor(BodyId body) const;
    glm::quat InertiaTensorRotation(BodyId body) const;
    void SetInertiaTensor(BodyId body, const glm::vec3& diagonal);
    void ResetInertiaTensor(BodyId body);

    void AddForce(BodyId body, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(BodyId body, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId body, const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(BodyId body, const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    void Sleep(BodyId body);
    void WakeUp(BodyId body);
    bool IsSleeping(BodyId body) const;

    // Colliders. A collider without a body is static.
    ColliderId CreateCollider(const ColliderDesc& desc, BodyId body = {});
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    void* ColliderUser(ColliderId collider) const;
    BodyId ColliderBody(ColliderId collider) const;
    bool IsTrigger(ColliderId collider) const;
    int ColliderLayer(ColliderId collider) const;
    void SetColliderLayer(ColliderId collider, int layer);
    // Relative to the body's pivot, or the world pose of a static collider.
    void SetColliderPose(ColliderId collider, const Pose& pose);
    Pose ColliderWorldPose(ColliderId collider) const;
    // Moves the collider into another body (or out to static with an invalid body).
    void SetColliderBody(ColliderId collider, BodyId body, const Pose& pose);
    // "" when the shape can be built, else what is wrong with it.
    static std::string ValidateShape(const ShapeDesc& shape, const glm::vec3& scale);

    // Joints. Without body b the joint holds body a to the world.
    JointId CreateFixedJoint(const JointDesc& desc);
    JointId CreateCharacterJoint(const JointDesc& desc);
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;

    // Queries. maxDistance < 0 means unlimited.
    std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  std::uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = false) const;
    // Nearest first.
    std::vector<RayHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   std::uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = false) const;
    std::vector<ColliderId> OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = 0xFFFFFFFFu,
                                          bool hitTriggers = false) const;

    // What the last Step found.
    const std::vector<ContactEvent>& contactEvents() const { return contactEvents_; }
    const std::vector<TriggerEvent>& triggerEvents() const { return triggerEvents_; }

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

    struct Impl;

private:
    void ApplyGravity(struct BodyRec& b);
    std::unique_ptr<Impl> impl_;
    CollisionLayers layers_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<ContactEvent> contactEvents_;
    std::vector<TriggerEvent> triggerEvents_;
};

}  // namespace sky

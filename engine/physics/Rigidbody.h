#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Component.h"
#include "physics/PhysicsTypes.h"

namespace sky {

// A simulated body. Its colliders are the Colliders at or below its object that have no
// nearer Rigidbody. The fields are scene data; at run time change them through the setters.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    float gravityScale = 1.0f;  // share of the world's gravity this body feels
    bool isKinematic = false;
    bool interpolate = false;      // draw between physics steps
    unsigned constraints = FreezeNone;
    glm::vec3 inertiaTensor{0.0f};  // all zero: computed from the colliders
    glm::vec3 centerOfMass{0.0f};
    bool hasCenterOfMass = false;   // false: computed from the colliders

    bool inWorld() const { return id_.valid(); }
    BodyId id() const { return id_; }

    glm::vec3 position() const;
    glm::quat rotation() const;
    // Kinematic bodies move there over the next step; others are put there.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    void SetMass(float m);
    void SetDrag(float d);
    void SetAngularDrag(float d);
    void SetUseGravity(bool on);
    void SetGravityScale(float scale);
    void SetKinematic(bool on);
    void SetInterpolate(bool on) { interpolate = on; }
    void SetConstraints(unsigned c);
    glm::vec3 GetInertiaTensor() const;
    void SetInertiaTensor(const glm::vec3& diagonal);
    glm::vec3 GetCenterOfMass() const;
    void SetCenterOfMass(const glm::vec3& local);
    glm::vec3 worldCenterOfMass() const;

    void AddForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& t, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& t, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    BodyId id_;
    Pose written_;  // the object's pose as physics last left it
};

}  // namespace sky

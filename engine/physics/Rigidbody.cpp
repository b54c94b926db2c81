/*
 * Ties a scene component to its body in the physics world. Enabling and disabling hand the
 * component to the current PhysicsSystem for adding and removal; while id_ is valid, calls are
 * forwarded to the world under that id. Property setters store the value in the field first and
 * then pass it on, so a setting made outside the world is kept on the component. Poses fall back
 * to the game object, while velocities, forces and sleep have no stored counterpart: outside the
 * world they read as zero or false and changes to them are dropped.
 */
#include "physics/Rigidbody.h"

#include "core/GameObject.h"
#include "physics/PhysicsSystem.h"

namespace sky {
namespace {

// The world when this body is in it; setters still record the value otherwise.
PhysicsWorld* WorldOf(const Rigidbody& rb) {
    // Looked up on each call and not cached, so a body holds no pointer to a world that may be
    // gone. Both conditions are needed, as a system can exist while this body has no valid id_ to
    // address.
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && rb.inWorld() ? &s->world() : nullptr;
}

}  // namespace

void Rigidbody::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Remove(*this);
}

glm::vec3 Rigidbody::position() const {
    if (PhysicsWorld* w = WorldOf(*this)) return w->BodyPose(id_).position;
    return gameObject().position();
}

glm::quat Rigidbody::rotation() const {
    if (PhysicsWorld* w = WorldOf(*this)) return w->BodyPose(id_).rotation;
    return gameObject().rotation();
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    PhysicsWorld* w = WorldOf(*this);
    if (!w) return gameObject().SetPosition(p);
    // The world takes position and rotation as one pose, so the body's rotation is read back and
    // passed along unchanged. MoveRotation does the same with the position.
    w->SetBodyPose(id_, {p, w->BodyPose(id_).rotation});
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    PhysicsWorld* w = WorldOf(*this);
    if (!w) return gameObject().SetRotation(q);
    w->SetBodyPose(id_, {w->BodyPose(id_).position, q});
}

glm::vec3 Rigidbody::velocity() const {
    PhysicsWorld* w = WorldOf(*this);
    return w ? w->Velocity(id_) : glm::vec3(0.0f);
}
void Rigidbody::SetVelocity(const glm::vec3& v) {
    // No field backs the velocity, so unlike mass or drag a value set outside the world is lost.
    if (PhysicsWorld* w = WorldOf(*this)) w->SetVelocity(id_, v);
}
glm::vec3 Rigidbody::angularVelocity() const {
    PhysicsWorld* w = WorldOf(*this);
    return w ? w->AngularVelocity(id_) : glm::vec3(0.0f);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    if (PhysicsWorld* w = WorldOf(*this)) w->SetAngularVelocity(id_, v);
}
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& p) const {
    PhysicsWorld* w = WorldOf(*this);
    return w ? w->PointVelocity(id_, p) : glm::vec3(0.0f);
}

void Rigidbody::SetMass(float m) {
    // Written as a negation so that NaN is refused along with zero and negatives, since NaN > 0 is
    // false. A refused value leaves the field and the world at the old mass.
    if (!(m > 0)) return;
    mass = m;
    if (PhysicsWorld* w = WorldOf(*this)) w->SetMass(id_, m);
}
void Rigidbody::SetDrag(float d) {
    // Zero is a valid drag and goes through; a negative one leaves the old value in place.
    if (d < 0) return;
    drag = d;
    if (PhysicsWorld* w = WorldOf(*this)) w->SetDrag(id_, d);
}
void Rigidbody::SetAngularDrag(float d) {
    if (d < 0) return;
    angularDrag = d;
    if (PhysicsWorld* w = WorldOf(*this)) w->SetAngularDrag(id_, d);
}
void Rigidbody::SetGravityScale(float scale) {
    // Stored apart from useGravity, so switching gravity off and on keeps the scale. No range is
    // enforced: zero and negative scales are passed on too.
    gravityScale = scale;
    if (PhysicsWorld* w = WorldOf(*this)) w->SetGravityScale(id_, scale);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    if (PhysicsWorld* w = WorldOf(*this)) w->SetUseGravity(id_, on);
}
void Rigidbody::SetKinematic(bool on) {
    isKinematic = on;
    if (PhysicsWorld* w = WorldOf(*this)) w->SetKinematic(id_, on);
}
void Rigidbody::SetConstraints(unsigned c) {
    constraints = c;
    if (PhysicsWorld* w = WorldOf(*this)) w->SetConstraints(id_, c);
}
glm::vec3 Rigidbody::GetInertiaTensor() const {
    PhysicsWorld* w = WorldOf(*this);
    // Outside the world the caller gets the raw field, where all zero is the mark for a computed
    // tensor and not a real inertia.
    return w ? w->InertiaTensor(id_) : inertiaTensor;
}
void Rigidbody::SetInertiaTensor(const glm::vec3& d) {
    inertiaTensor = d;
    if (PhysicsWorld* w = WorldOf(*this)) w->SetInertiaTensor(id_, d);
}
glm::vec3 Rigidbody::GetCenterOfMass() const {
    PhysicsWorld* w = WorldOf(*this);
    return w ? w->CenterOfMass(id_) : centerOfMass;
}
void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    centerOfMass = local;
    // The flag is what tells a chosen centre from an unset one: setting (0, 0, 0) pins it to the
    // object's origin, while the same zeros with the flag false mean computed.
    hasCenterOfMass = true;
    if (PhysicsWorld* w = WorldOf(*this)) w->SetCenterOfMass(id_, local);
}
glm::vec3 Rigidbody::worldCenterOfMass() const {
    PhysicsWorld* w = WorldOf(*this);
    return w ? w->WorldCenterOfMass(id_) : gameObject().TransformPoint(centerOfMass);
}

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    // Nothing is queued: a force given outside the world is not applied later. The same goes for
    // the other force and torque calls.
    if (PhysicsWorld* w = WorldOf(*this)) w->AddForce(id_, f, mode);
}
void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode mode) {
    if (PhysicsWorld* w = WorldOf(*this)) w->AddRelativeForce(id_, f, mode);
}
void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
    if (PhysicsWorld* w = WorldOf(*this)) w->AddForceAtPosition(id_, f, p, mode);
}
void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    if (PhysicsWorld* w = WorldOf(*this)) w->AddTorque(id_, t, mode);
}
void Rigidbody::AddRelativeTorque(const glm::vec3& t, ForceMode mode) {
    if (PhysicsWorld* w = WorldOf(*this)) w->AddRelativeTorque(id_, t, mode);
}

void Rigidbody::Sleep() {
    if (PhysicsWorld* w = WorldOf(*this)) w->Sleep(id_);
}
void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = WorldOf(*this)) w->WakeUp(id_);
}
bool Rigidbody::IsSleeping() const {
    PhysicsWorld* w = WorldOf(*this);
    return w && w->IsSleeping(id_);
}

}  // namespace sky

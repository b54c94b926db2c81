/*
 * Mirrors Rigidbody, Collider and Joint components into a PhysicsWorld and carries the results
 * back. Components enter and leave through Add and Remove, which keep the world's id in the
 * component; an invalid id means it is not in the world. Simulate copies scene changes in, steps
 * the world and writes body poses out, AfterSimulate delivers the gathered events, and
 * BeforeRender places interpolated poses. The fields written_, pose_, scale_ and layer_ remember
 * what was last exchanged, so only differences cross over. The lists hold plain pointers, so a
 * component must be removed before it is destroyed.
 */
#include "physics/PhysicsSystem.h"

#include <algorithm>

#include "core/GameObject.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/Contact.h"
#include "physics/Joint.h"
#include "physics/Rigidbody.h"

namespace sky {
namespace {

// Points to the newest system without owning it; null once that one is destroyed.
PhysicsSystem* gCurrent = nullptr;

template <class T> void Erase(std::vector<T*>& v, T* x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }

Pose WorldPose(const GameObject& o) { return {o.position(), o.rotation()}; }

// An exact comparison, so the smallest move counts as a change.
bool Same(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

// An object counts as below itself.
bool Below(const GameObject& o, const GameObject& top) {
    for (const GameObject* x = &o; x; x = x->parent())
        if (x == &top) return true;
    return false;
}

// The nearest Rigidbody in the world at or above the object.
Rigidbody* OwnerOf(const GameObject& o) {
    // A Rigidbody that is not in the world is passed over and the search goes on through the
    // parents.
    for (const GameObject* x = &o; x; x = x->parent())
        for (Rigidbody* rb : x->GetComponents<Rigidbody>())
            if (rb->inWorld()) return rb;
    return nullptr;
}

// The collider's pose in its body's pivot frame, from the local transforms only, so it does
// not wobble with the body's world pose.
Pose PoseInBody(const GameObject& o, const glm::vec3& center, const GameObject& bodyObject) {
    glm::vec3 p = center;
    glm::quat r(1, 0, 0, 0);
    for (const GameObject* x = &o; x && x != &bodyObject; x = x->parent()) {
        // Climbs towards the body's object, folding in scale, then rotation, then offset. A center
        // at x = 1 on a child with scale 2 and offset 3 gives 3 + 2 * 1 = 5.
        p = x->localPosition() + x->localRotation() * (x->localScale() * p);
        r = x->localRotation() * r;
    }
    // The body object's own scale comes last, since a body's pose has only position and rotation;
    // at scale 2 that 5 becomes 10.
    return {p * bodyObject.lossyScale(), r};
}

// Gives a pose relative to the owner, or a world pose without one, matching the two meanings of
// ColliderDesc::pose.
Pose ColliderPose(const Collider& c, const Rigidbody* owner) {
    const GameObject& o = c.gameObject();
    if (owner) return PoseInBody(o, c.center, owner->gameObject());
    return {o.TransformPoint(c.center), o.rotation()};
}

// Calls the hook on the collider's object and, when its body sits higher up, on the body's too.
template <class F> void ToBothObjects(Collider& c, F&& call) {
    GameObject& own = c.gameObject();
    Rigidbody* rb = c.attachedRigidbody();
    // Taken before the first broadcast: if a hook removes or rebuilds the collider, the ids differ
    // and the body's object is not called.
    const ColliderId id = c.id();
    own.Broadcast(call);
    if (rb && &rb->gameObject() != &own && c.id() == id && id.valid()) rb->gameObject().Broadcast(call);
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
    if (gCurrent) log::Warn("A second physics system replaces the first");
    gCurrent = this;
    Engine::Instance().AddSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
    Engine::Instance().RemoveSystem(this);
    // Components can outlive the system, so their ids are cleared and inWorld() and connected()
    // turn false.
    for (Joint* j : joints_) j->id_ = {};
    for (Collider* c : colliders_) c->id_ = {}, c->owner_ = nullptr;
    for (Rigidbody* b : bodies_) b->id_ = {};
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() { return gCurrent; }

Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
    auto* c = static_cast<Collider*>(world_.ColliderUser(id));
    // The user pointer counts only if the component still holds this very id.
    return c && c->id_ == id ? c : nullptr;
}

Rigidbody* PhysicsSystem::RigidbodyOf(BodyId id) const {
    auto* b = static_cast<Rigidbody*>(world_.BodyUser(id));
    return b && b->id_ == id ? b : nullptr;
}

// ---------------------------------------------------------------------------------------
// Bodies, colliders and joints coming and going

void PhysicsSystem::Add(Rigidbody& rb) {
    if (rb.inWorld()) return;
    BodyDesc d;
    d.pose = WorldPose(rb.gameObject());
    d.mass = rb.mass;
    d.drag = rb.drag;
    d.angularDrag = rb.angularDrag;
    d.useGravity = rb.useGravity;
    d.gravityScale = rb.gravityScale;
    d.isKinematic = rb.isKinematic;
    d.constraints = rb.constraints;
    d.user = &rb;
    rb.id_ = world_.CreateBody(d);
    // Records the creation pose as already exchanged, so PullScene does not send it again until
    // the object moves.
    rb.written_ = d.pose;
    bodies_.push_back(&rb);
    // Colliders already in the world below it now belong to it.
    for (Collider* c : std::vector<Collider*>(colliders_))
        if (Below(c->gameObject(), rb.gameObject()) && OwnerOf(c->gameObject()) == &rb) Rehome(*c);
    if (rb.hasCenterOfMass) world_.SetCenterOfMass(rb.id_, rb.centerOfMass);
    // A zero tensor means none was given, and the world keeps the one it derives from the
    // colliders.
    if (rb.inertiaTensor != glm::vec3(0.0f)) world_.SetInertiaTensor(rb.id_, rb.inertiaTensor);
    // Some joints may have been waiting for this body.
    for (Joint* j : joints_)
        if (!j->connected()) TryConnect(*j);
}

void PhysicsSystem::Remove(Rigidbody& rb) {
    if (!rb.inWorld()) return;
    // Clears the joints' ids as well, so they can connect again when the body returns.
    DisconnectJointsOf(rb);
    const BodyId id = rb.id_;
    // Cleared before the rehoming below, so OwnerOf passes this body over and its colliders go to
    // a body higher up or become static.
    rb.id_ = {};
    Erase(bodies_, &rb);
    // Walks a copy, because Rehome can remove and re-add entries of colliders_.
    for (Collider* c : std::vector<Collider*>(colliders_))
        if (c->owner_ == &rb) Rehome(*c);
    // Comes last, because DestroyBody turns any collider still attached into a static one.
    world_.DestroyBody(id);
}

void PhysicsSystem::Add(Collider& c) {
    if (c.inWorld()) return;
    ShapeDesc shape;
    if (const std::string why = c.DescribeShape(shape); !why.empty()) {
        log::Error("Collider on '{}' left out of physics: {}", c.gameObject().path(), why);
        return;
    }
    Rigidbody* owner = OwnerOf(c.gameObject());
    ColliderDesc d;
    d.shape = std::move(shape);
    d.scale = c.gameObject().lossyScale();
    d.pose = ColliderPose(c, owner);
    d.isTrigger = c.isTrigger;
    d.layer = c.gameObject().layer();
    d.friction = c.friction;
    d.bounciness = c.bounciness;
    d.user = &c;
    if (owner && d.shape.kind == ShapeKind::Polygon) {
        log::Error("Collider on '{}' left out of physics: ground polygons cannot be part of a Rigidbody",
                   c.gameObject().path());
        return;
    }
    c.id_ = world_.CreateCollider(d, owner ? owner->id_ : BodyId{});
    if (!c.id_.valid()) {
        log::Error("Collider on '{}' left out of physics (see above)", c.gameObject().path());
        return;
    }
    // Reached only on success, so colliders_ holds just colliders that the world has accepted.
    c.owner_ = owner;
    c.layer_ = d.layer;
    c.scale_ = d.scale;
    c.pose_ = d.pose;
    colliders_.push_back(&c);
}

void PhysicsSystem::Remove(Collider& c) {
    if (!c.inWorld()) return;
    world_.DestroyCollider(c.id_);
    c.id_ = {};
    c.owner_ = nullptr;
    Erase(colliders_, &c);
}

// Brings a collider up to date with its place in the hierarchy: a new scale rebuilds it, a new
// owner moves it to that body, and otherwise only a changed pose is sent.
void PhysicsSystem::Rehome(Collider& c) {
    if (!c.inWorld()) return;
    if (c.gameObject().lossyScale() != c.scale_) {  // the shape is baked at its scale
        Remove(c);
        Add(c);
        return;
    }
    Rigidbody* owner = OwnerOf(c.gameObject());
    const Pose pose = ColliderPose(c, owner);
    if (owner == c.owner_) {
        if (!Same(pose, c.pose_)) world_.SetColliderPose(c.id_, pose);
    } else {
        world_.SetColliderBody(c.id_, owner ? owner->id_ : BodyId{}, pose);
        // Reading the body back shows whether the world took the change. A refused collider leaves
        // physics instead of staying under the wrong owner.
        if (world_.ColliderBody(c.id_) != (owner ? owner->id_ : BodyId{})) {  // refused (a ground polygon)
            Remove(c);
            return;
        }
        c.owner_ = owner;
    }
    c.pose_ = pose;
}

// The joint is listed even if it cannot connect yet; Add(Rigidbody) and PullScene try again while
// it has no id.
void PhysicsSystem::Add(Joint& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
    TryConnect(j);
}

void PhysicsSystem::Remove(Joint& j) {
    world_.DestroyJoint(j.id_);
    j.id_ = {};
    Erase(joints_, &j);
}

// The id must be cleared first, as TryConnect leaves a connected joint alone.
void PhysicsSystem::Reconnect(Joint& j) {
    world_.DestroyJoint(j.id_);
    j.id_ = {};
    TryConnect(j);
}

void PhysicsSystem::TryConnect(Joint& j) {
    if (j.connected()) return;
    Rigidbody* own = nullptr;
    for (Rigidbody* rb : j.gameObject().GetComponents<Rigidbody>())
        if (rb->inWorld()) own = rb;
    if (!own) return;
    Rigidbody* other = j.connectedBody.get();
    // A nonzero generation means a partner was named, so the joint waits for it instead of holding
    // to the world.
    if (j.connectedBody.id().generation != 0 && (!other || !other->inWorld())) return;  // waits for it
    JointDesc d;
    d.a = own->id_;
    if (other) d.b = other->id_;
    // Bodies carry no scale, so anchors are scaled here: 1 unit under a scale of 2 sits 2 units
    // from the pivot. An anchor in the world stays as it is.
    d.anchorA = j.anchor * j.gameObject().lossyScale();
    d.anchorB = other ? j.connectedAnchor * other->gameObject().lossyScale() : j.connectedAnchor;
    d.autoAnchorB = j.autoConfigureConnectedAnchor;
    // If this yields an invalid id, PullScene tries again at the next step.
    j.id_ = j.Make(world_, d);
}

void PhysicsSystem::DisconnectJointsOf(const Rigidbody& rb) {
    for (Joint* j : joints_) {
        if (!j->connected()) continue;
        // A joint depends on rb by sitting on its object or by naming it as partner.
        const bool mine = &j->gameObject() == &rb.gameObject() || j->connectedBody.get() == &rb;
        if (!mine) continue;
        world_.DestroyJoint(j->id_);
        j->id_ = {};
    }
}

// ---------------------------------------------------------------------------------------
// The step

// Whatever the game moved or changed since the last step reaches the physics world.
void PhysicsSystem::PullScene() {
    for (Rigidbody* rb : bodies_) {
        const Pose now = WorldPose(rb->gameObject());
        // written_ is the pose last exchanged, so a difference means that something outside
        // physics moved the object.
        if (!Same(now, rb->written_)) {
            world_.SetBodyPose(rb->id_, now);
            rb->written_ = now;
        }
    }
    // Runs by index because Remove and Add change the vector during the walk.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        const GameObject& o = c.gameObject();
        if (o.layer() != c.layer_) {
            world_.SetColliderLayer(c.id_, o.layer());
            c.layer_ = o.layer();
        }
        if (o.lossyScale() != c.scale_) {
            Remove(c);  // the shape is baked at its scale
            Add(c);
            // Remove closed the gap at i, so the index steps back to visit the collider now there;
            // the re-added one waits at the end. At i = 0 the unsigned index wraps and ++i brings
            // it back to 0.
            --i;
            continue;
        }
        // Relies on the cached owner; a change of owner comes through Rehome or through Add and
        // Remove of a body.
        const Pose pose = ColliderPose(c, c.owner_);
        if (!Same(pose, c.pose_)) {
            world_.SetColliderPose(c.id_, pose);
            c.pose_ = pose;
        }
    }
    for (Joint* j : joints_)
        if (!j->connected()) TryConnect(*j);
}

// Moving bodies carry their objects.
void PhysicsSystem::PushBodies() {
    for (Rigidbody* rb : bodies_) {
        const Pose p = world_.BodyPose(rb->id_);
        GameObject& o = rb->gameObject();
        if (Same(p, rb->written_)) continue;
        o.SetPositionAndRotation(p.position, p.rotation);
        // Read back from the object instead of copied from p, because storing a world pose under a
        // parent can round it, and PullScene would take the difference for a move.
        rb->written_ = WorldPose(o);
    }
}

// Scene moves must arrive before the step, and body poses can be written out only after it.
void PhysicsSystem::Simulate(float step) {
    PullScene();
    world_.Step(step);
    PushBodies();
}

void PhysicsSystem::BeforeRender(float alpha) {
    for (Rigidbody* rb : bodies_) {
        // Kinematic bodies follow their objects and sleeping ones stand still, so neither needs a
        // pose between steps.
        if (!rb->interpolate || world_.IsKinematic(rb->id_) || world_.IsSleeping(rb->id_)) continue;
        const Pose p = world_.InterpolatedBodyPose(rb->id_, alpha);
        GameObject& o = rb->gameObject();
        o.SetPositionAndRotation(p.position, p.rotation);
        // The drawn pose counts as exchanged, or the next PullScene would send it back as a
        // teleport.
        rb->written_ = WorldPose(o);
    }
}

void PhysicsSystem::AfterSimulate() {
    DeliverContacts();
    DeliverTriggers();
}

// Events were gathered during the step; a hook may destroy, disable or move anything, so
// both colliders are looked up again before every call.
void PhysicsSystem::DeliverContacts() {
    // A copy, so hooks that reach the world cannot disturb the list being walked.
    const std::vector<ContactEvent> events = world_.contactEvents();
    for (const ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = ColliderOf(side == 0 ? e.a : e.b);
            Collider* other = ColliderOf(side == 0 ? e.b : e.a);
            // Both sides need both colliders, so when one is gone the second side is skipped too.
            if (!self || !other) break;
            Contact c;
            c.thisCollider = self;
            c.collider = other;
            c.rigidbody = other->attachedRigidbody();
            c.gameObject = &other->gameObject();
            c.points = e.points;
            c.relativeVelocity = e.relativeVelocity;
            // The event is told from a's side. For b, normals and velocity flip, so (3, 0, 0) is
            // handed over as (-3, 0, 0).
            if (side == 1) {
                for (ContactPoint& p : c.points) p.normal = -p.normal;
                c.relativeVelocity = -c.relativeVelocity;
            }
            ToBothObjects(*self, [&](Component& comp) {
                if (!ColliderOf(e.a) || !ColliderOf(e.b)) return;
                switch (e.phase) {
                    case ContactPhase::Enter: comp.OnContactEnter(c); break;
                    case ContactPhase::Stay: comp.OnContactStay(c); break;
                    case ContactPhase::Exit: comp.OnContactExit(c); break;
                }
            });
        }
    }
}

void PhysicsSystem::DeliverTriggers() {
    const std::vector<TriggerEvent> events = world_.triggerEvents();
    for (const TriggerEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            // Side 0 tells the trigger about the other collider, side 1 the reverse.
            Collider* self = ColliderOf(side == 0 ? e.trigger : e.other);
            Collider* other = ColliderOf(side == 0 ? e.other : e.trigger);
            if (!self || !other) break;
            ToBothObjects(*self, [&](Component& comp) {
                if (!ColliderOf(e.trigger) || !ColliderOf(e.other)) return;
                switch (e.phase) {
                    case ContactPhase::Enter: comp.OnTriggerEnter(*other); break;
                    case ContactPhase::Stay: comp.OnTriggerStay(*other); break;
                    case ContactPhase::Exit: comp.OnTriggerExit(*other); break;
                }
            });
        }
    }
}

}  // namespace sky

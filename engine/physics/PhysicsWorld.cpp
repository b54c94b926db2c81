/*
 * Runs a Bullet dynamics world behind ids, with bodies, colliders and joints kept as records.
 * Bullet places a body at its centre of mass along its principal axes, while callers speak of its
 * pivot; comFrame converts between the two, and UpdateMassProperties recomputes it and rebuilds
 * the joints that depend on it. Step saves the state before the step, advances Bullet once,
 * applies drag and lets GatherPairs turn manifolds into enter, stay and exit events. An id that no
 * longer resolves makes a call do nothing or return a default.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <glm/gtc/constants.hpp>
#include <spdlog/fmt/fmt.h>

#include "log/Log.h"
#include "core/PolygonTriangulator.h"

#include "physics/PhysicsWorldImpl.h"

namespace sky {
using namespace phys;

namespace phys {
// Reaches the layer matrix through the record, because Bullet's filter callbacks are plain
// functions that get no world.
bool LayersCollide(const ColliderRec* a, const ColliderRec* b) { return a->impl->layers().Collide(a->layer, b->layer); }
}  // namespace phys

namespace {

// Child shapes of compounds: the layer matrix holds per collider, not per body.
bool ChildPairFilter(const btCollisionShape* s0, const btCollisionShape* s1) {
    const ColliderRec* a = ColliderOfShape(s0);
    const ColliderRec* b = ColliderOfShape(s1);
    // Shapes without a collider record are let through.
    return !a || !b || LayersCollide(a, b);
}

// Colliders average their friction and bounciness, as the level data expects.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                      int) {
    const ColliderRec* a = ColliderOfWrapper(w0);
    const ColliderRec* b = ColliderOfWrapper(w1);
    if (a && b) {
        // Friction 0.6 against 0.2 gives 0.4. Without a record on both sides, the values Bullet
        // combined itself remain.
        cp.m_combinedFriction = 0.5f * (a->friction + b->friction);
        cp.m_combinedRestitution = 0.5f * (a->bounciness + b->bounciness);
    }
    return true;
}

}  // namespace

// Centre of mass, principal axes and moments from the solid colliders, mass spread by volume.
void PhysicsWorld::Impl::UpdateMassProperties(BodyRec& b) {
    // Both pivots are worked out with the old comFrame before it is replaced, so that a new centre
    // of mass does not move the object.
    const btTransform oldPivot = b.rb->getWorldTransform() * b.comFrame.inverse();
    const btTransform previousPivot = b.previousTransform * b.comFrame.inverse();

    std::vector<ColliderRec*> solids;
    float volume = 0;
    for (ColliderRec* c : b.colliders)
        if (!c->trigger) {
            solids.push_back(c);
            volume += c->volume;
        }
    // Triggers carry no mass. With mass 10 and volumes 1 and 4 the shares are 2 and 8; if the
    // volumes add up to 0, the mass is split evenly.
    auto massOf = [&](const ColliderRec* c) { return volume > 0 ? b.mass * c->volume / volume : b.mass / float(solids.size()); };
    auto centreOf = [](const ColliderRec* c) { return c->pose.position + c->pose.rotation * c->localCentre; };

    glm::vec3 com(0.0f);
    // A centre set by the caller wins; with neither that nor a solid collider it stays at the
    // pivot.
    if (b.comSet) {
        com = b.comUser;
    } else if (!solids.empty()) {
        // The mean of the centres weighted by mass: shares of 2 and 8 at x = 0 and x = 5 give 40 /
        // 10 = 4.
        for (ColliderRec* c : solids) com += massOf(c) * centreOf(c);
        com /= b.mass;
    }

    btMatrix3x3 rot = btMatrix3x3::getIdentity();
    btVector3 moments;
    if (b.inertiaSet) {
        // Moments from the caller apply along the pivot's own axes, as rot stays the identity.
        moments = Bt(b.inertiaUser);
    } else {
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (ColliderRec* c : solids) {
            const float m = massOf(c);
            btVector3 local;
            c->shape->calculateLocalInertia(m, local);
            const btMatrix3x3 r(Bt(c->pose.rotation));
            // Turns the collider's diagonal moments into the body's axes.
            btMatrix3x3 own = r.scaled(local) * r.transpose();
            const btVector3 d = Bt(centreOf(c) - com);
            const btScalar dd = d.length2();
            // Parallel axis theorem, from the collider's centre to the common one: mass 2 at a
            // distance of 3 along x adds nothing to the x moment and 18 to y and z.
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k) own[i][k] += m * ((i == k ? dd : 0) - d[i] * d[k]);
            tensor = btMatrix3x3(tensor[0] + own[0], tensor[1] + own[1], tensor[2] + own[2]);
        }
        // Bullet stores only a diagonal inertia, so the tensor is reduced to principal axes, kept
        // in rot, and the moments about them.
        tensor.diagonalize(rot, btScalar(1e-6), 32);
        moments = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
        const btScalar fallback = b.mass / 6.0f;  // a unit cube
        // Bullet takes a moment of 0 as locked against turning, so tiny ones are raised to a
        // floor. With no solid collider the cube's value is used, 1 for a mass of 6. The negated
        // test also catches NaN.
        for (int i = 0; i < 3; ++i)
            if (!(moments[i] > 1e-7f * b.mass)) moments[i] = solids.empty() ? fallback : btScalar(1e-7f * b.mass);
    }
    b.comFrame = btTransform(rot, Bt(com));
    b.inertia = moments;

    const btTransform toCom = b.comFrame.inverse();
    // Child shapes are stored relative to the centre of mass and must follow it. Passing false
    // puts off the bounding box, which is then computed once after the loop.
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
        const ColliderRec* c = ColliderOfShape(b.compound->getChildShape(i));
        b.compound->updateChildTransform(i, toCom * Bt(c->pose), false);
    }
    b.compound->recalculateLocalAabb();

    // Puts the pivot back where it was: if the centre moves up by 1, Bullet's transform rises by 1
    // and the object stays in place.
    const btTransform t = oldPivot * b.comFrame;
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    b.rb->setCenterOfMassTransform(t);
    b.previousTransform = previousPivot * b.comFrame;
    // With mass 0 the solver cannot push a kinematic body; b.mass keeps the real value for when it
    // becomes dynamic again.
    b.rb->setMassProps(b.kinematic ? 0 : b.mass, b.kinematic ? btVector3(0, 0, 0) : b.inertia);
    b.rb->updateInertiaTensor();
    MarkStale(b);
    // The frames inside the constraints were built with the old comFrame.
    for (JointRec* j : b.joints) BuildJoint(*j);
}

void PhysicsWorld::Impl::BuildJoint(JointRec& j) {
    // The world holds a plain pointer, so the constraint has to leave it before being freed.
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    BodyRec* a = bodies.Get(j.desc.a);
    BodyRec* b = bodies.Get(j.desc.b);
    if (!a) return;

    glm::quat frameRotA(1, 0, 0, 0);
    if (j.character) {
        const glm::vec3 x = glm::normalize(j.desc.axis);
        // x is the twist axis, z is square to both axes and y completes the frame. The default
        // axes (1, 0, 0) and (0, 1, 0) give z = (0, 0, 1), which is no rotation.
        glm::vec3 z = glm::cross(x, j.desc.swingAxis);
        // A swingAxis parallel to the axis leaves z without a direction. Then y takes its place,
        // or x when the axis lies within about 26 degrees of y.
        if (glm::length(z) < 1e-5f) z = glm::cross(x, std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
        z = glm::normalize(z);
        frameRotA = glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
    }
    // Anchors arrive in pivot space, but Bullet wants them relative to the centre of mass. Without
    // body b the second frame stays in world space.
    const btTransform inA = a->comFrame.inverse() * btTransform(Bt(frameRotA), Bt(j.desc.anchorA));
    const btTransform jointInB(Bt(j.rotationInB * frameRotA), Bt(j.desc.anchorB));
    const btTransform inB = b ? b->comFrame.inverse() * jointInB : jointInB;
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    if (!a->inWorld) AddBodyToWorld(*a);
    if (b && !b->inWorld) AddBodyToWorld(*b);

    if (j.character) {
        auto cone = std::make_unique<btConeTwistConstraint>(*a->rb, rbB, inA, inB);
        // Bullet's swing 1 turns about the frame's z, swing 2 about its y.
        cone->setLimit(glm::radians(j.desc.swing2Limit), glm::radians(j.desc.swing1Limit), glm::radians(j.desc.twistLimit));
        j.constraint = std::move(cone);
    } else {
        j.constraint = std::make_unique<btFixedConstraint>(*a->rb, rbB, inA, inB);
    }
    // Passing true turns off collisions between the two linked bodies.
    world.addConstraint(j.constraint.get(), true);
    // A sleeping body would not answer to the new constraint until something else woke it.
    a->rb->activate(true);
    if (b) b->rb->activate(true);
}

// Forgets the collider's pairs outright, so no exit event follows for them.
void PhysicsWorld::Impl::DropPairsOf(const ColliderRec* c) {
    for (auto it = pairs.begin(); it != pairs.end();)
        it = (it->second.a == c->id || it->second.b == c->id) ? pairs.erase(it) : std::next(it);
}

// Reads Bullet's manifolds once per step: one entry per collider pair, then enter, stay and
// exit against what the previous step saw.
void PhysicsWorld::Impl::GatherPairs(std::vector<ContactEvent>& contacts, std::vector<TriggerEvent>& triggers) {
    // A pair is stamped with the step in which it was last seen; one left with an older stamp has
    // ended.
    const std::uint64_t step = ++stepCount;
    std::vector<PairKey> entered;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < man->getNumContacts(); ++p) {
            const btManifoldPoint& pt = man->getContactPoint(p);
            // Bullet also keeps points whose surfaces are still a small gap apart; beyond
            // kContactOffset they do not count as touching.
            if (pt.getDistance() > kContactOffset) continue;
            ColliderRec* c0 = ColliderAt(man->getBody0(), pt.m_index0);
            ColliderRec* c1 = ColliderAt(man->getBody1(), pt.m_index1);
            if (!c0 || !c1 || !LayersCollide(c0, c1)) continue;
            // Ordering by id key gives a pair one map entry whichever way round Bullet lists it:
            // keys 7 and 3 are stored as (3, 7).
            const bool swap = c1->id.key() < c0->id.key();
            const PairKey key{swap ? c1->id.key() : c0->id.key(), swap ? c0->id.key() : c1->id.key()};
            auto [it, fresh] = pairs.try_emplace(key);
            PairState& s = it->second;
            if (fresh) {
                s.a = swap ? c1->id : c0->id;
                s.b = swap ? c0->id : c1->id;
                s.trigger = c0->trigger || c1->trigger;
                entered.push_back(key);
            }
            // The first point of this step clears the old list, while further manifolds of the
            // same pair add to it.
            if (s.seenStep != step) {
                s.seenStep = step;
                s.points.clear();
            }
            if (s.trigger) break;
            if (int(s.points.size()) < kMaxPointsPerPair) {
                // Bullet's normal points towards body 0. After a swap that is b, so the normal is
                // negated to keep pointing at a.
                const glm::vec3 n = Glm(pt.m_normalWorldOnB);
                s.points.push_back({0.5f * (Glm(pt.getPositionWorldOnA()) + Glm(pt.getPositionWorldOnB())), swap ? -n : n,
                                    pt.getDistance()});
            }
        }
    }

    for (auto it = pairs.begin(); it != pairs.end();) {
        PairState& s = it->second;
        // Both records are used below without a null check, so a collider's pairs must be dropped
        // before its record goes.
        ColliderRec* a = colliders.Get(s.a);
        ColliderRec* b = colliders.Get(s.b);
        const bool isNew = std::find(entered.begin(), entered.end(), it->first) != entered.end();
        ContactPhase phase;
        if (s.seenStep != step)
            phase = ContactPhase::Exit;
        else if (isNew)
            phase = ContactPhase::Enter;
        else if (Awake(a) || Awake(b))
            phase = ContactPhase::Stay;
        else {
            ++it;  // both asleep: still touching, nothing to say
            continue;
        }
        if (s.trigger) {
            // When both are triggers, a is reported as the trigger.
            const bool aIsTrigger = a->trigger;
            triggers.push_back({phase, aIsTrigger ? s.a : s.b, aIsTrigger ? s.b : s.a});
        } else {
            ContactEvent e;
            e.phase = phase;
            e.a = s.a;
            e.b = s.b;
            if (a->body) e.bodyA = a->body->id;
            if (b->body) e.bodyB = b->body->id;
            // Uses speeds saved before the step, because the solver has already changed the
            // current ones. A static collider counts as standing still.
            const glm::vec3 va = a->body ? a->body->preStepVelocity : glm::vec3(0.0f);
            const glm::vec3 vb = b->body ? b->body->preStepVelocity : glm::vec3(0.0f);
            e.relativeVelocity = va - vb;
            if (phase != ContactPhase::Exit) e.points = s.points;
            contacts.push_back(std::move(e));
        }
        // An ended pair is erased, so a later touch begins with an enter again.
        it = phase == ContactPhase::Exit ? pairs.erase(it) : std::next(it);
    }
}

// ---------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    // Several points per new convex-triangle touch: with one, a box landing flat on the
    // ground mesh pivots on it and can tip over.
    impl_->config.setConvexConvexMultipointIterations(3, 3);
    // These hooks are global to Bullet and shared by all worlds, so they must work from the
    // records alone.
    gCompoundChildShapePairCallback = &ChildPairFilter;
    gCompoundCompoundChildShapePairCallback = &ChildPairFilter;
    gContactAddedCallback = &CombineMaterials;
    impl_->world.getPairCache()->setOverlapFilterCallback(impl_.get());
    // Moved bodies find their new pairs once per step, not on every pose write: a fight moves
    // hundreds of shots and turrets a frame.
    impl_->broadphase.m_deferedcollide = true;
    impl_->world.updateMoved = [w = impl_.get()] { w->FlushAabbs(); };
    impl_->world.setGravity(Bt(gravity_));
    // Split impulse pushes overlapping bodies apart without adding to their velocity.
    impl_->world.getSolverInfo().m_splitImpulse = true;
}

// Joints leave first because they refer to bodies. Everything is detached before the records that
// own the Bullet objects are freed.
PhysicsWorld::~PhysicsWorld() {
    Impl& w = *impl_;
    for (auto& j : w.joints.items)
        if (j && j->constraint) w.world.removeConstraint(j->constraint.get());
    for (auto& c : w.colliders.items)
        if (c && c->object) w.RemoveColliderObject(*c);
    for (auto& b : w.bodies.items)
        if (b) w.RemoveBodyFromWorld(*b);
}

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    contactEvents_.clear();
    triggerEvents_.clear();
    // The event lists are already empty here, so a refused step does not repeat old events. The
    // negated test also refuses NaN.
    if (!(dt > 0) || !std::isfinite(dt)) return;

    for (auto& b : w.bodies.items) {
        if (!b) continue;
        // InterpolatedBodyPose blends from this transform, and contact events report the velocity
        // saved next.
        b->previousTransform = b->rb->getWorldTransform();
        b->preStepVelocity = Glm(b->rb->getLinearVelocity());
        w.SyncTriggers(*b);
    }
    // With 0 substeps Bullet advances once by exactly dt and carries no leftover time over.
    w.world.stepSimulation(dt, 0, dt);

    // Drag as the level data means it: v *= 1 / (1 + drag * dt), after the step.
    for (auto& b : w.bodies.items) {
        if (!b || b->kinematic || b->rb->getActivationState() == ISLAND_SLEEPING) continue;
        // Drag 1 with dt 0.02 gives a factor of 1 / 1.02, about 0.98. The factor stays above 0, so
        // strong drag cannot reverse the motion.
        if (b->drag > 0) b->rb->setLinearVelocity(b->rb->getLinearVelocity() * (1.0f / (1.0f + b->drag * dt)));
        if (b->angularDrag > 0)
            b->rb->setAngularVelocity(b->rb->getAngularVelocity() * (1.0f / (1.0f + b->angularDrag * dt)));
    }
    w.GatherPairs(contactEvents_, triggerEvents_);
}

// Bodies never take the world's gravity on their own (they carry BT_DISABLE_WORLD_GRAVITY),
// so this is the one place a body's gravity is decided.
void PhysicsWorld::ApplyGravity(BodyRec& b) {
    b.rb->setGravity(b.useGravity ? Bt(gravity_ * b.gravityScale) : btVector3(0, 0, 0));
}

float PhysicsWorld::GravityScale(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? b->gravityScale : 1.0f;
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || !std::isfinite(scale)) return;
    // A scale of 2 doubles the pull, 0 cancels it and a negative one turns it round.
    b->gravityScale = scale;
    ApplyGravity(*b);
    // A sleeping body would ignore the new gravity.
    b->rb->activate();
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    if (!Finite(g)) return;
    gravity_ = g;
    impl_->world.setGravity(Bt(g));
    for (auto& b : impl_->bodies.items)
        if (b) {
            ApplyGravity(*b);
            b->rb->activate();
        }
}

// Bullet asks the filter when a pair begins to overlap, so existing pairs would keep the old
// answer. Taking the objects out and putting them back makes the pairs anew.
void PhysicsWorld::RefreshFilters() {
    Impl& w = *impl_;
    for (auto& b : w.bodies.items)
        if (b) w.ReAddBody(*b);
    for (auto& c : w.colliders.items)
        if (c && c->object) {
            w.RemoveColliderObject(*c);
            w.AddColliderObject(*c);
        }
}

// ---------------------------------------------------------------------------------------
// Bodies

BodyId PhysicsWorld::CreateBody(const BodyDesc& d) {
    Impl& w = *impl_;
    BodyId id;
    BodyRec& b = *w.bodies.Add(id);
    b.id = id;
    b.user = d.user;
    // Bullet treats mass 0 as immovable, so a mass that is not positive and finite becomes 1.
    b.mass = d.mass > 0 && std::isfinite(d.mass) ? d.mass : 1.0f;
    // With 0 as its first argument, max turns NaN into 0 as well as negative values.
    b.drag = std::max(0.0f, d.drag);
    b.angularDrag = std::max(0.0f, d.angularDrag);
    b.useGravity = d.useGravity;
    b.gravityScale = std::isfinite(d.gravityScale) ? d.gravityScale : 1.0f;
    b.kinematic = d.isKinematic;
    b.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : b.mass, nullptr, b.compound.get(),
                                                  b.kinematic ? btVector3(0, 0, 0) : b.inertia);
    info.m_startWorldTransform = Bt(d.pose);
    // Bullet's own damping stays off because Step applies the drag; both together would slow the
    // body twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_friction = 0.6f;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(kOwnerBody);
    // Bullet keeps this address, so the record must not move while the body lives.
    b.rb->setUserPointer(&b);
    // The callback flag makes Bullet call CombineMaterials for this body's contacts.
    b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                            (b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
    // Must be set before the body enters the world, since Bullet hands out world gravity on
    // adding.
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    ApplyGravity(b);
    // A kinematic body is moved from outside and must not fall asleep.
    if (b.kinematic) b.rb->setActivationState(DISABLE_DEACTIVATION);
    b.previousTransform = b.rb->getWorldTransform();
    w.AddBodyToWorld(b);
    SetConstraints(id, d.constraints);
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *impl_;
    BodyRec* b = w.bodies.Get(id);
    if (!b) return;
    // Joints go first, as their constraints hold references to this body.
    for (auto& j : w.joints.items)
        if (j && (j->desc.a == id || j->desc.b == id)) DestroyJoint(j->id);
    const btTransform pivot = b->rb->getWorldTransform() * b->comFrame.inverse();
    // Colliders outlive the body and become static at their present world pose. A copy is walked
    // because the body's list can change as they leave.
    for (ColliderRec* c : std::vector<ColliderRec*>(b->colliders)) SetColliderBody(c->id, {}, Glm(pivot * Bt(c->pose)));
    w.RemoveBodyFromWorld(*b);
    w.bodies.Remove(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->bodies.Get(id) != nullptr; }
void* PhysicsWorld::BodyUser(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? b->user : nullptr;
}

Pose PhysicsWorld::BodyPose(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? Impl::PivotPose(*b) : Pose{};
}

Pose PhysicsWorld::InterpolatedBodyPose(BodyId id, float alpha) const {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b) return {};
    const Pose now = Impl::PivotPose(*b);
    // 0 gives the pose before the last step and 1 the current one; clamping rules out drawing
    // ahead of the simulation.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const Pose before = Impl::PivotPose(*b, b->previousTransform);
    return {glm::mix(before.position, now.position, alpha), glm::slerp(before.rotation, now.rotation, alpha)};
}

void PhysicsWorld::SetBodyPose(BodyId id, const Pose& pose) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || !Finite(pose.position)) return;
    // The pose is the pivot's, so comFrame is added to reach the centre of mass.
    const btTransform t = Bt(pose) * b->comFrame;
    b->rb->setWorldTransform(t);
    // A kinematic body keeps its old interpolation transform, as Bullet works out its velocity
    // from the gap: 0.1 units in a step of 0.02 makes 5 units per second.
    if (!b->kinematic) {
        b->rb->setInterpolationWorldTransform(t);
        b->rb->setCenterOfMassTransform(t);
        b->previousTransform = t;  // a teleport is not drawn as a slide
    }
    impl_->MarkStale(*b);
    impl_->SyncTriggers(*b);
    b->rb->activate();
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? Glm(b->rb->getLinearVelocity()) : glm::vec3(0.0f);
}
void PhysicsWorld::SetVelocity(BodyId id, const glm::vec3& v) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(v)) return;
    // The factor is 0 on frozen axes, so (3, 4, 0) with Y frozen becomes (3, 0, 0).
    b->rb->setLinearVelocity(Bt(v) * b->rb->getLinearFactor());
    // Setting a zero velocity does not wake a sleeping body.
    if (glm::dot(v, v) > 0) b->rb->activate();
}
glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? Glm(b->rb->getAngularVelocity()) : glm::vec3(0.0f);
}
void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& w) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(w)) return;
    b->rb->setAngularVelocity(Bt(w) * b->rb->getAngularFactor());
    if (glm::dot(w, w) > 0) b->rb->activate();
}
glm::vec3 PhysicsWorld::PointVelocity(BodyId id, const glm::vec3& p) const {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b) return glm::vec3(0.0f);
    // Adds the spin's share at p to the linear velocity: turning at 2 about z, a point 3 along x
    // from the centre of mass gains (0, 6, 0).
    return Glm(b->rb->getVelocityInLocalPoint(Bt(p) - b->rb->getCenterOfMassPosition()));
}

float PhysicsWorld::Mass(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? b->mass : 0.0f;
}
void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || !(mass > 0) || !std::isfinite(mass)) return;
    // A tensor set by the caller grows with the mass, from 2 to 6 threefold. This must run while
    // b->mass still holds the old value.
    if (b->inertiaSet) b->inertiaUser *= mass / b->mass;
    b->mass = mass;
    impl_->UpdateMassProperties(*b);
    ApplyGravity(*b);
}
float PhysicsWorld::Drag(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? b->drag : 0.0f;
}
void PhysicsWorld::SetDrag(BodyId id, float drag) {
    // A negative or NaN drag fails the comparison and is ignored.
    if (BodyRec* b = impl_->bodies.Get(id); b && drag >= 0) b->drag = drag;
}
float PhysicsWorld::AngularDrag(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? b->angularDrag : 0.0f;
}
void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
    if (BodyRec* b = impl_->bodies.Get(id); b && drag >= 0) b->angularDrag = drag;
}
bool PhysicsWorld::UsesGravity(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b && b->useGravity;
}
void PhysicsWorld::SetUseGravity(BodyId id, bool on) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b) return;
    b->useGravity = on;
    ApplyGravity(*b);
    b->rb->activate();
}
bool PhysicsWorld::IsKinematic(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b && b->kinematic;
}
void PhysicsWorld::SetKinematic(BodyId id, bool on) {
    Impl& w = *impl_;
    BodyRec* b = w.bodies.Get(id);
    if (!b || b->kinematic == on) return;
    b->kinematic = on;
    int flags = b->rb->getCollisionFlags();
    b->rb->setCollisionFlags(on ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (on) {
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Forced, because the plain setter does not leave DISABLE_DEACTIVATION.
    b->rb->forceActivationState(on ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b->rb->setDeactivationTime(0);
    // Otherwise Bullet could read a gap between the two transforms as a sudden velocity.
    b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
    // Switches Bullet's mass between 0 and b->mass, so b->kinematic must already be updated.
    w.UpdateMassProperties(*b);
    w.ReAddBody(*b);  // pairs depend on it
    if (!on) ApplyGravity(*b);
}
unsigned PhysicsWorld::Constraints(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? b->constraints : 0u;
}
void PhysicsWorld::SetConstraints(BodyId id, unsigned c) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b) return;
    b->constraints = c;
    // FreezePositionY alone gives (1, 0, 1).
    const btVector3 lin(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1);
    const btVector3 ang(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1);
    b->rb->setLinearFactor(lin);
    b->rb->setAngularFactor(ang);
    // The factors act on later changes only, so speed already present on a frozen axis is removed
    // here.
    b->rb->setLinearVelocity(b->rb->getLinearVelocity() * lin);
    b->rb->setAngularVelocity(b->rb->getAngularVelocity() * ang);
}

glm::vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? Glm(b->comFrame.getOrigin()) : glm::vec3(0.0f);
}
void PhysicsWorld::SetCenterOfMass(BodyId id, const glm::vec3& local) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || !Finite(local)) return;
    // From now on mass updates keep this centre, until ResetCenterOfMass.
    b->comSet = true;
    b->comUser = local;
    impl_->UpdateMassProperties(*b);
}
void PhysicsWorld::ResetCenterOfMass(BodyId id) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b) return;
    b->comSet = false;
    impl_->UpdateMassProperties(*b);
}
glm::vec3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? Glm(b->rb->getCenterOfMassPosition()) : glm::vec3(0.0f);
}
// The moments about the principal axes; InertiaTensorRotation tells how those axes lie in the
// pivot's frame.
glm::vec3 PhysicsWorld::InertiaTensor(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? Glm(b->inertia) : glm::vec3(0.0f);
}
glm::quat PhysicsWorld::InertiaTensorRotation(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b ? Glm(b->comFrame.getRotation()) : glm::quat(1, 0, 0, 0);
}
void PhysicsWorld::SetInertiaTensor(BodyId id, const glm::vec3& d) {
    BodyRec* b = impl_->bodies.Get(id);
    // A zero moment is accepted, and Bullet then does not turn the body about that axis.
    if (!b || !Finite(d) || d.x < 0 || d.y < 0 || d.z < 0) return;
    b->inertiaSet = true;
    b->inertiaUser = d;
    impl_->UpdateMassProperties(*b);
}
void PhysicsWorld::ResetInertiaTensor(BodyId id) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b) return;
    b->inertiaSet = false;
    impl_->UpdateMassProperties(*b);
}

// ---------------------------------------------------------------------------------------
// Forces

namespace {

// The world inertia tensor, so Acceleration and VelocityChange torques can ignore mass.
btMatrix3x3 WorldInertia(const BodyRec& b) {
    // Rotates the diagonal moments into world axes: after a quarter turn about z, the x and y
    // moments trade places.
    const btMatrix3x3 r = b.rb->getWorldTransform().getBasis();
    return r.scaled(b.inertia) * r.transpose();
}

}  // namespace

void PhysicsWorld::AddForce(BodyId id, const glm::vec3& f, ForceMode mode) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(f)) return;
    const btVector3 v = Bt(f);
    switch (mode) {
        case ForceMode::Force: b->rb->applyCentralForce(v); break;
        // The mass cancels Bullet's division by it: an acceleration of 3 on mass 2 becomes a force
        // of 6.
        case ForceMode::Acceleration: b->rb->applyCentralForce(v * b->mass); break;
        case ForceMode::Impulse: b->rb->applyCentralImpulse(v); break;
        // Writes the velocity directly, so frozen axes have to be masked here.
        case ForceMode::VelocityChange: b->rb->setLinearVelocity(b->rb->getLinearVelocity() + v * b->rb->getLinearFactor()); break;
    }
    if (!v.isZero()) b->rb->activate();
}

void PhysicsWorld::AddRelativeForce(BodyId id, const glm::vec3& f, ForceMode mode) {
    // The direction is relative to the pivot's rotation, not to the principal axes that Bullet's
    // transform follows.
    if (BodyRec* b = impl_->bodies.Get(id)) AddForce(id, Impl::PivotPose(*b).rotation * f, mode);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(f) || !Finite(p)) return;
    // Bullet measures the lever arm from the centre of mass, so a force through that point causes
    // no spin.
    const btVector3 rel = Bt(p) - b->rb->getCenterOfMassPosition();
    const btVector3 v = Bt(f);
    switch (mode) {
        case ForceMode::Force: b->rb->applyForce(v, rel); break;
        case ForceMode::Acceleration: b->rb->applyForce(v * b->mass, rel); break;
        case ForceMode::Impulse: b->rb->applyImpulse(v, rel); break;
        // The linear change equals v whatever the mass, while the spin still depends on the
        // inertia.
        case ForceMode::VelocityChange: b->rb->applyImpulse(v * b->mass, rel); break;
    }
    if (!v.isZero()) b->rb->activate();
}

void PhysicsWorld::AddTorque(BodyId id, const glm::vec3& t, ForceMode mode) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(t)) return;
    const btVector3 v = Bt(t);
    switch (mode) {
        case ForceMode::Force: b->rb->applyTorque(v); break;
        // Multiplying by the inertia cancels Bullet's inverse, leaving v as the angular
        // acceleration.
        case ForceMode::Acceleration: b->rb->applyTorque(WorldInertia(*b) * v); break;
        case ForceMode::Impulse: b->rb->applyTorqueImpulse(v); break;
        case ForceMode::VelocityChange:
            b->rb->setAngularVelocity(b->rb->getAngularVelocity() + v * b->rb->getAngularFactor());
            break;
    }
    if (!v.isZero()) b->rb->activate();
}

void PhysicsWorld::AddRelativeTorque(BodyId id, const glm::vec3& t, ForceMode mode) {
    if (BodyRec* b = impl_->bodies.Get(id)) AddTorque(id, Impl::PivotPose(*b).rotation * t, mode);
}

void PhysicsWorld::Sleep(BodyId id) {
    BodyRec* b = impl_->bodies.Get(id);
    if (!b || b->kinematic) return;
    // Cleared so that the body does not take up its old motion when woken.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}
void PhysicsWorld::WakeUp(BodyId id) {
    // Also restarts Bullet's idle timer, so the body does not drop off again at once.
    if (BodyRec* b = impl_->bodies.Get(id)) b->rb->activate(true);
}
bool PhysicsWorld::IsSleeping(BodyId id) const {
    BodyRec* b = impl_->bodies.Get(id);
    return b && b->rb->getActivationState() == ISLAND_SLEEPING;
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.live; }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.live; }

}  // namespace sky

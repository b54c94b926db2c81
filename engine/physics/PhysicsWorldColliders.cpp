// Colliders and joints of PhysicsWorld.
#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <glm/gtc/constants.hpp>
#include <spdlog/fmt/fmt.h>

#include "log/Log.h"
#include "physics/PhysicsWorldImpl.h"
#include "core/PolygonTriangulator.h"

namespace sky {
using namespace phys;

namespace {

// Bullet adds this margin outside the hull's points, so a hull collides slightly larger than it
// was given. It is set after scaling, so it stays 0.02 at every scale.
constexpr float kHullMargin = 0.02f;

bool FiniteAll(const std::vector<glm::vec3>& ps) {
    return std::all_of(ps.begin(), ps.end(), [](const glm::vec3& p) { return Finite(p); });
}

// Keeps the sign of the scale, so a negative x or y mirrors the outline and a single negative one
// reverses its winding. ValidateShape and BuildShape both triangulate this result, so what was
// checked is what gets built.
std::vector<glm::vec2> ScaledPolygon(const ShapeDesc& s, const glm::vec3& scale) {
    std::vector<glm::vec2> out;
    out.reserve(s.polygon.size());
    for (const glm::vec2& p : s.polygon) out.push_back({p.x * scale.x, p.y * scale.y});
    return out;
}

// The ground outline extruded along z into a closed triangle mesh: both caps plus the walls.
// A mesh has no inner faces, so nothing catches on the seams between triangles of the outline.
void BuildPolygonMesh(ColliderRec& c, const std::vector<glm::vec2>& outline, const std::vector<std::array<int, 3>>& caps,
                      float depth) {
    const int n = int(outline.size());
    const float h = 0.5f * depth;
    c.meshVertices.clear();
    // The first n vertices form the cap at +h and the next n the cap at -h, so vertex n + i lies
    // straight behind vertex i. All the indices below rely on that layout.
    for (float z : {h, -h})
        for (const glm::vec2& p : outline) c.meshVertices.insert(c.meshVertices.end(), {p.x, p.y, z});
    c.meshIndices.clear();
    for (const auto& t : caps) {
        c.meshIndices.insert(c.meshIndices.end(), {t[0], t[1], t[2]});
        // The last two corners are swapped so the back cap faces the opposite way from the front
        // one.
        c.meshIndices.insert(c.meshIndices.end(), {n + t[0], n + t[2], n + t[1]});
    }
    // One quad per outline edge, as two triangles; the modulo closes the ring. With n = 4 and i =
    // 3, j is 0 and the triangles are 3, 0, 4 and 3, 4, 7.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        c.meshIndices.insert(c.meshIndices.end(), {i, j, n + j, i, n + j, n + i});
    }
    // Bullet keeps pointers into these vectors and copies nothing, so meshVertices and meshIndices
    // must not be resized or freed while the shape is alive.
    c.meshArray = std::make_unique<btTriangleIndexVertexArray>(int(c.meshIndices.size() / 3), c.meshIndices.data(), int(3 * sizeof(int)),
                                                               2 * n, c.meshVertices.data(), int(3 * sizeof(btScalar)));
    // The constructor builds its bounding tree from the arrays at once, so they have to be
    // complete by now. The true asks for the compressed tree.
    c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
}

// Expects input that ValidateShape has accepted. The scale is baked into the dimensions, not kept
// on the shape. Boxes, spheres, capsules and the polygon's depth use its absolute value, while
// hull points and the polygon outline keep the sign and so can be mirrored.
void BuildShape(ColliderRec& c, const ShapeDesc& s, const glm::vec3& scale) {
    const glm::vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ShapeKind::Box: {
            const glm::vec3 size = s.size * a;
            // Bullet takes half extents, measured from the centre.
            c.shape = std::make_unique<btBoxShape>(Bt(0.5f * size));
            c.volume = size.x * size.y * size.z;
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2,
            // 3) becomes 1.5.
            const float r = s.radius * std::max({a.x, a.y, a.z});
            c.shape = std::make_unique<btSphereShape>(r);
            c.volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
            break;
        }
        case ShapeKind::Capsule: {
            const int ax = std::clamp(s.axis, 0, 2);
            // The modulo picks the two axes across the capsule: for ax = 2 they are 0 and 1. The
            // larger scale of the two widens it.
            const float r = s.radius * std::max(a[(ax + 1) % 3], a[(ax + 2) % 3]);
            // s.height spans the whole capsule, but Bullet wants only the part between the cap
            // centres. Height 2 with radius 0.5 leaves 1; height 0.5 would give -0.5, so it is
            // held at 0 and the capsule becomes a sphere.
            const float cylinder = std::max(0.0f, s.height * a[ax] - 2.0f * r);
            if (ax == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (ax == 1)
                c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            c.volume = glm::pi<float>() * r * r * (cylinder + 4.0f / 3.0f * r);
            break;
        }
        case ShapeKind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (const glm::vec3& p : s.points) {
                const glm::vec3 q = p * scale;
                // The false puts off recomputing the bounds for each point; recalcLocalAabb does
                // it once after the loop.
                hull->addPoint(Bt(q), false);
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
            hull->recalcLocalAabb();
            hull->setMargin(kHullMargin);
            // Centre and volume come from the bounding box, not the hull itself, so they are
            // estimates. A corner tetrahedron with unit legs counts as volume 1, though it fills a
            // sixth of that.
            c.localCentre = 0.5f * (lo + hi);
            const glm::vec3 e = hi - lo;
            c.volume = e.x * e.y * e.z;
            c.shape = std::move(hull);
            break;
        }
        case ShapeKind::Polygon: {
            const std::vector<glm::vec2> outline = ScaledPolygon(s, scale);
            const auto cut = PolygonTriangulator::Triangulate(outline);
            const float depth = s.depth * a.z;
            BuildPolygonMesh(c, outline, cut.triangles, depth);
            // The signed area is negative for one of the two windings, which a mirroring scale can
            // bring about, hence the absolute value.
            c.volume = std::abs(PolygonTriangulator::SignedArea(outline)) * depth;
            break;
        }
    }
}

}  // namespace

// Negative scales pass, since they only mirror or are made absolute later. Tests written as !(x >
// 0) also reject NaN, which a plain x <= 0 would let through.
std::string PhysicsWorld::ValidateShape(const ShapeDesc& s, const glm::vec3& scale) {
    if (!Finite(scale) || scale.x == 0 || scale.y == 0 || scale.z == 0) return "scale must be finite and not zero";
    switch (s.kind) {
        case ShapeKind::Box:
            if (!Finite(s.size) || s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0) return "box size must be above 0 on every axis";
            return "";
        case ShapeKind::Sphere:
            if (!(s.radius > 0) || !std::isfinite(s.radius)) return "sphere radius must be above 0";
            return "";
        case ShapeKind::Capsule:
            if (!(s.radius > 0) || !std::isfinite(s.radius)) return "capsule radius must be above 0";
            // Zero height is allowed, because BuildShape then makes a sphere.
            if (!(s.height >= 0) || !std::isfinite(s.height)) return "capsule height must not be negative";
            if (s.axis < 0 || s.axis > 2) return fmt::format("capsule axis must be 0, 1 or 2, not {}", s.axis);
            return "";
        case ShapeKind::ConvexHull: {
            if (s.points.size() < 4) return fmt::format("convex hull needs at least 4 points, has {}", s.points.size());
            if (!FiniteAll(s.points)) return "convex hull has a point that is not a finite number";
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (const glm::vec3& p : s.points) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            const glm::vec3 e = hi - lo;
            if (e.x <= 0 || e.y <= 0 || e.z <= 0) return "convex hull points lie in a plane";
            return "";
        }
        case ShapeKind::Polygon: {
            if (!(s.depth > 0) || !std::isfinite(s.depth)) return "polygon depth must be above 0";
            const auto cut = PolygonTriangulator::Triangulate(ScaledPolygon(s, scale));
            return cut.error.empty() ? "" : "polygon " + cut.error;
        }
    }
    return "unknown shape";
}

// ---------------------------------------------------------------------------------------

namespace {

// A solid collider on a body becomes a child of the body's compound and gets no collision object
// of its own. Triggers and static colliders get their own object, so c.object being null marks the
// first case, and other methods branch on it. The shape must already be built and the collider
// detached.
void AttachCollider(PhysicsWorld::Impl& w, ColliderRec& c, BodyRec* body) {
    c.body = body;
    if (body) body->colliders.push_back(&c);
    if (body && !c.trigger) {
        body->compound->addChildShape(btTransform::getIdentity(), c.shape.get());
        w.UpdateMassProperties(*body);
        w.ReAddBody(*body);
        return;
    }
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.trigger) {
        c.object = std::make_unique<btCollisionObject>();
        // Overlaps are still detected, but Bullet applies no push to either side.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A trigger on a body is carried along like a kinematic object.
        flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        c.object->setCollisionShape(c.shape.get());
    } else {
        // Zero mass makes the rigid body static, and no motion state is needed as nothing moves
        // it.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
        c.object = std::make_unique<btRigidBody>(info);
    }
    // Or-ed in, so the static flag Bullet set in the rigid body's constructor survives.
    c.object->setCollisionFlags(c.object->getCollisionFlags() | flags);
    // The index tells readers of the user pointer which type of record it points to.
    c.object->setUserIndex(kOwnerCollider);
    c.object->setUserPointer(&c);
    c.object->setFriction(c.friction);
    c.object->setRestitution(c.bounciness);
    // Bullet's body transform sits at the centre of mass; undoing comFrame leads back to the pivot
    // that c.pose is relative to. Unrotated, with the centre at (0, 1, 0) from the pivot and the
    // body at (5, 1, 0), the pivot is (5, 0, 0), and a pose of (2, 0, 0) lands at (7, 0, 0).
    const btTransform t = body ? body->rb->getWorldTransform() * body->comFrame.inverse() * Bt(c.pose) : Bt(c.pose);
    c.object->setWorldTransform(t);
    c.object->setInterpolationWorldTransform(t);
    w.AddColliderObject(c);
    c.object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Undoes AttachCollider but leaves c.shape alive, so the collider can be attached elsewhere or
// destroyed afterwards.
void DetachCollider(PhysicsWorld::Impl& w, ColliderRec& c) {
    BodyRec* body = c.body;
    if (c.object) {
        w.RemoveColliderObject(c);
        c.object.reset();
    }
    c.body = nullptr;
    if (!body) return;
    body->colliders.erase(std::remove(body->colliders.begin(), body->colliders.end(), &c), body->colliders.end());
    if (!c.trigger) {
        // The compound holds a bare pointer to the shape, so the child must be gone before the
        // shape can be freed, and before the body's mass is worked out again.
        body->compound->removeChildShape(c.shape.get());
        w.UpdateMassProperties(*body);
        w.ReAddBody(*body);
    }
}

}  // namespace

// Every check runs before the record is added, so a refused call leaves nothing behind and returns
// an invalid id. An invalid bodyId means static, whereas a valid-looking id of a vanished body is
// an error.
ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& d, BodyId bodyId) {
    Impl& w = *impl_;
    BodyRec* body = nullptr;
    if (bodyId.valid() && !(body = w.bodies.Get(bodyId))) {
        log::Error("Collider not made: its body no longer exists");
        return {};
    }
    if (!CollisionLayers::Valid(d.layer)) {
        log::Error("Collider not made: layer {} is not in 0..31", d.layer);
        return {};
    }
    if (const std::string why = ValidateShape(d.shape, d.scale); !why.empty()) {
        log::Error("Collider not made: {}", why);
        return {};
    }
    // Polygons become Bullet's triangle mesh shape, which is meant for static geometry only.
    if (body && d.shape.kind == ShapeKind::Polygon) {
        log::Error("Collider not made: a ground polygon cannot belong to a moving body");
        return {};
    }
    if (!Finite(d.pose.position)) {
        log::Error("Collider not made: its position is not a finite number");
        return {};
    }
    ColliderId id;
    ColliderRec& c = *w.colliders.Add(id);
    c.id = id;
    c.impl = &w;
    c.user = d.user;
    c.pose = d.pose;
    c.trigger = d.isTrigger;
    c.layer = d.layer;
    c.friction = std::max(0.0f, d.friction);
    c.bounciness = std::clamp(d.bounciness, 0.0f, 1.0f);
    BuildShape(c, d.shape, d.scale);
    // A solid collider on a body has no object to carry its record, so the child shape itself has
    // to lead back to it.
    c.shape->setUserPointer(&c);
    AttachCollider(w, c, body);
    return id;
}

// The record goes last, because the pairs, the collision object and the body's list all refer to
// it until then. An unknown id is ignored.
void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& w = *impl_;
    ColliderRec* c = w.colliders.Get(id);
    if (!c) return;
    w.DropPairsOf(c);
    DetachCollider(w, *c);
    w.colliders.Remove(id);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->colliders.Get(id) != nullptr; }
void* PhysicsWorld::ColliderUser(ColliderId id) const {
    ColliderRec* c = impl_->colliders.Get(id);
    return c ? c->user : nullptr;
}
BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    ColliderRec* c = impl_->colliders.Get(id);
    return c && c->body ? c->body->id : BodyId{};
}
bool PhysicsWorld::IsTrigger(ColliderId id) const {
    ColliderRec* c = impl_->colliders.Get(id);
    return c && c->trigger;
}
int PhysicsWorld::ColliderLayer(ColliderId id) const {
    ColliderRec* c = impl_->colliders.Get(id);
    return c ? c->layer : -1;
}

// A collider with its own object is taken out of the world and added again to apply the new layer;
// a solid one on a body needs the whole body re-added. Invalid layers are ignored without a log
// message.
void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    Impl& w = *impl_;
    ColliderRec* c = w.colliders.Get(id);
    if (!c || c->layer == layer || !CollisionLayers::Valid(layer)) return;
    c->layer = layer;
    if (c->object) {
        w.RemoveColliderObject(*c);
        w.AddColliderObject(*c);
    } else if (c->body) {
        w.ReAddBody(*c->body);
    }
}

// A solid collider on a body changes the body's mass distribution, a trigger on a body is
// re-placed from the body, and a static collider moves its own object directly.
void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    Impl& w = *impl_;
    ColliderRec* c = w.colliders.Get(id);
    if (!c || !Finite(pose.position)) return;
    c->pose = pose;
    if (c->body && !c->trigger) {
        w.UpdateMassProperties(*c->body);
        w.MarkStale(*c->body);
    } else if (c->body) {
        w.SyncTriggers(*c->body, true);
    } else {
        c->object->setWorldTransform(Bt(pose));
        c->object->setInterpolationWorldTransform(Bt(pose));
        // Refreshes the bounds now, so a query made before the next step finds the collider at its
        // new place.
        w.world.updateSingleAabb(c->object.get());
    }
}

Pose PhysicsWorld::ColliderWorldPose(ColliderId id) const {
    ColliderRec* c = impl_->colliders.Get(id);
    if (!c) return {};
    if (!c->body) return c->pose;
    return Glm(c->body->rb->getWorldTransform() * c->body->comFrame.inverse() * Bt(c->pose));
}

// The shape is reused, so the id and the baked-in scale stay the same. The pose is read relative
// to the new body, or as a world pose when bodyId is invalid; the id of a vanished body changes
// nothing.
void PhysicsWorld::SetColliderBody(ColliderId id, BodyId bodyId, const Pose& pose) {
    Impl& w = *impl_;
    ColliderRec* c = w.colliders.Get(id);
    BodyRec* body = w.bodies.Get(bodyId);
    if (!c || (bodyId.valid() && !body)) return;
    // Only polygons have a meshArray, so it serves as the test for the shape kind.
    if (body && c->meshArray) {
        log::Error("A ground polygon cannot join a moving body; it stays static");
        return;
    }
    DetachCollider(w, *c);
    c->pose = pose;
    AttachCollider(w, *c, body);
}

// ---------------------------------------------------------------------------------------
// Joints

namespace {

JointId MakeJoint(PhysicsWorld::Impl& w, const JointDesc& d, bool character) {
    BodyRec* a = w.bodies.Get(d.a);
    BodyRec* b = w.bodies.Get(d.b);
    if (!a || (d.b.valid() && !b) || d.a == d.b) {
        log::Error("Joint not made: it needs a body and another body or the world");
        return {};
    }
    if (!Finite(d.anchorA) || !Finite(d.anchorB) || !Finite(d.axis) || glm::length(d.axis) < 1e-6f) {
        log::Error("Joint not made: its anchors or axis are not usable numbers");
        return {};
    }
    JointId id;
    JointRec& j = *w.joints.Add(id);
    j.id = id;
    j.character = character;
    j.desc = d;
    // Anchors are given from the pivot, so the centre-of-mass offset is undone first.
    const btTransform pivotA = a->rb->getWorldTransform() * a->comFrame.inverse();
    const glm::quat rotA = Glm(pivotA.getRotation());
    // Takes the point where anchorA is now and expresses it in b's frame, so the joint starts
    // without a pull. Unrotated, with a at (0, 2, 0) and anchorA (0, -1, 0), the point is (0, 1,
    // 0); for b at (0, -1, 0) anchorB becomes (0, 2, 0).
    if (d.autoAnchorB) {
        const btVector3 world = pivotA * Bt(d.anchorA);
        j.desc.anchorB = b ? Glm((b->rb->getWorldTransform() * b->comFrame.inverse()).inverse() * world) : Glm(world);
    }
    // The bodies keep the relative turn they have now.
    if (b) {
        const btTransform pivotB = b->rb->getWorldTransform() * b->comFrame.inverse();
        // The turn of a as seen from b: with a at 90 degrees and b at 30 about the same axis, it
        // is 60.
        j.rotationInB = glm::inverse(Glm(pivotB.getRotation())) * rotA;
    } else {
        j.rotationInB = rotA;
    }
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);
    // Comes last, once the record holds its final anchorB and rotationInB.
    w.BuildJoint(j);
    return id;
}

}  // namespace

JointId PhysicsWorld::CreateFixedJoint(const JointDesc& d) { return MakeJoint(*impl_, d, false); }
JointId PhysicsWorld::CreateCharacterJoint(const JointDesc& d) { return MakeJoint(*impl_, d, true); }

// The constraint leaves the world before the record that owns it is removed. The world side of a
// joint has no body record, so the loop skips it.
void PhysicsWorld::DestroyJoint(JointId id) {
    Impl& w = *impl_;
    JointRec* j = w.joints.Get(id);
    if (!j) return;
    if (j->constraint) w.world.removeConstraint(j->constraint.get());
    for (BodyId bid : {j->desc.a, j->desc.b})
        if (BodyRec* b = w.bodies.Get(bid)) {
            b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), j), b->joints.end());
            // Asked only after the joint is off the list, so that this joint no longer counts as a
            // reason to stay in the world.
            if (!PhysicsWorld::Impl::NeedsWorld(*b)) w.RemoveBodyFromWorld(*b);
            // Wakes the body, since one asleep while held by the joint would otherwise hang where
            // it is.
            b->rb->activate(true);
        }
    w.joints.Remove(id);
}

bool PhysicsWorld::IsValid(JointId id) const { return impl_->joints.Get(id) != nullptr; }

}  // namespace sky

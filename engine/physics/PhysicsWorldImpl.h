#pragma once
// Bullet-side records of PhysicsWorld, shared by its source files only.
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "physics/BulletWorld.h"
#include "physics/PhysicsWorld.h"
#include "physics/TriggerDispatcher.h"

namespace sky {
namespace phys {

// A pair closer than this counts as touching; Bullet keeps points a little beyond it.
constexpr float kContactOffset = 0.01f;
constexpr int kMaxPointsPerPair = 4;
constexpr float kUnlimitedRay = 1.0e6f;
constexpr int kOwnerBody = 1;
constexpr int kOwnerCollider = 2;

inline btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat Glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform Bt(const Pose& p) { return btTransform(Bt(p.rotation), Bt(p.position)); }
inline Pose Glm(const btTransform& t) { return {Glm(t.getOrigin()), glm::normalize(Glm(t.getRotation()))}; }

inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class Id> Id MakeId(std::uint32_t index, std::uint32_t generation) {
    Id id;
    id.index = index;
    id.generation = generation;
    return id;
}

// Records live in slots that are reused with a new generation.
template <class Rec> struct Slots {
    std::vector<std::unique_ptr<Rec>> items;
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;
    std::size_t live = 0;

    template <class Id> Rec* Get(Id id) const {
        if (!id.valid() || id.index >= items.size() || generations[id.index] != id.generation) return nullptr;
        return items[id.index].get();
    }
    template <class Id> Rec* Add(Id& id) {
        std::uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = std::uint32_t(items.size());
            items.emplace_back();
            generations.push_back(0);
        }
        ++generations[index];
        id = MakeId<Id>(index, generations[index]);
        items[index] = std::make_unique<Rec>();
        ++live;
        return items[index].get();
    }
    template <class Id> void Remove(Id id) {
        if (!Get(id)) return;
        items[id.index].reset();
        free.push_back(id.index);
        --live;
    }
};

}  // namespace phys

struct BodyRec;
struct JointRec;

struct ColliderRec {
    ColliderId id;
    PhysicsWorld::Impl* impl = nullptr;
    void* user = nullptr;
    BodyRec* body = nullptr;
    Pose pose;
    bool trigger = false;
    int layer = 0;
    float friction = 0.6f;
    float bounciness = 0.0f;
    float volume = 0.0f;
    glm::vec3 localCentre{0.0f};  // centre of the shape in its own frame
    // Mesh storage of ground polygons; the shape points into it.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionShape> shape;
    // Own collision object: static colliders and triggers. Solid colliders of a body are
    // children of its compound instead.
    std::unique_ptr<btCollisionObject> object;
};

struct BodyRec {
    BodyId id;
    void* user = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderRec*> colliders;
    std::vector<JointRec*> joints;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    float gravityScale = 1.0f;  // of the world's gravity
    bool kinematic = false;
    unsigned constraints = FreezeNone;
    bool comSet = false;
    bool inertiaSet = false;
    glm::vec3 comUser{0.0f};
    glm::vec3 inertiaUser{1.0f};
    btTransform comFrame = btTransform::getIdentity();  // centre-of-mass frame in the pivot's frame
    btVector3 inertia{1, 1, 1};
    btTransform previousTransform = btTransform::getIdentity();  // before the last step, for interpolation
    glm::vec3 preStepVelocity{0.0f};
    // Kinematic bodies with nothing solid and no joints stay out of Bullet's world: nothing
    // can touch them, their triggers carry the pairs.
    bool inWorld = false;
    bool aabbStale = false;          // moved since Bullet last saw its bounds
    btTransform triggersAt = btTransform::getIdentity();  // the body's transform when its triggers were last placed
};

struct JointRec {
    JointId id;
    bool character = false;
    JointDesc desc;
    glm::quat rotationInB{1, 0, 0, 0};  // joint frame in b's pivot frame (or the world)
    std::unique_ptr<btTypedConstraint> constraint;
};

struct PairState {
    ColliderId a, b;
    bool trigger = false;
    std::uint64_t seenStep = 0;
    std::vector<ContactPoint> points;
};

struct PairKey {
    std::uint64_t a, b;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const { return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

namespace phys {

inline ColliderRec* ColliderOfShape(const btCollisionShape* s) { return s ? static_cast<ColliderRec*>(s->getUserPointer()) : nullptr; }

inline BodyRec* BodyOfObject(const btCollisionObject* o) {
    return o->getUserIndex() == kOwnerBody ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr;
}
inline ColliderRec* ColliderOfObject(const btCollisionObject* o) {
    return o->getUserIndex() == kOwnerCollider ? static_cast<ColliderRec*>(o->getUserPointer()) : nullptr;
}

// The collider of a body's compound child, or the object's own collider.
inline ColliderRec* ColliderAt(const btCollisionObject* o, int childIndex) {
    if (BodyRec* b = BodyOfObject(o)) {
        if (childIndex < 0 || childIndex >= b->compound->getNumChildShapes()) return nullptr;
        return ColliderOfShape(b->compound->getChildShape(childIndex));
    }
    return ColliderOfObject(o);
}

inline ColliderRec* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    if (ColliderRec* c = ColliderOfShape(w->getCollisionShape())) return c;
    return ColliderOfObject(w->getCollisionObject());
}

bool LayersCollide(const ColliderRec* a, const ColliderRec* b);

}  // namespace phys

struct PhysicsWorld::Impl : btOverlapFilterCallback {
    PhysicsWorld* self = nullptr;
    btDefaultCollisionConfiguration config;
    TriggerDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BulletWorld world{&dispatcher, &broadphase, &solver, &config};
    phys::Slots<BodyRec> bodies;
    phys::Slots<ColliderRec> colliders;
    phys::Slots<JointRec> joints;
    std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
    std::vector<BodyId> stale;  // bodies moved since Bullet last saw their bounds
    std::uint64_t stepCount = 0;

    const CollisionLayers& layers() const { return self->layers_; }

    struct Side {
        BodyRec* body = nullptr;
        ColliderRec* collider = nullptr;  // own object of a static collider or trigger
        bool dynamicBody = false;
        bool trigger = false;
    };
    static Side SideOf(const btCollisionObject* o) {
        Side s;
        if (BodyRec* b = phys::BodyOfObject(o)) {
            s.body = b;
            s.dynamicBody = !b->kinematic;
        } else if (ColliderRec* c = phys::ColliderOfObject(o)) {
            s.collider = c;
            s.body = c->body;
            s.trigger = c->trigger;
        }
        return s;
    }

    // Which pairs the narrow phase looks at: layers allow it, they are not parts of one body,
    // and something moves (a dynamic body, or a trigger where either side has a body).
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Side a = SideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Side b = SideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.body && a.body == b.body) return false;
        if (a.dynamicBody || b.dynamicBody) return true;
        return (a.trigger || b.trigger) && (a.body || b.body);
    }

    // Layer bits of an object and the layers it may meet.
    static void FilterOf(const BodyRec& b, int& group, int& mask, const CollisionLayers& layers) {
        std::uint32_t g = 0, m = 0;
        for (const ColliderRec* c : b.colliders)
            if (!c->trigger) {
                g |= 1u << c->layer;
                m |= layers.Mask(c->layer);
            }
        group = int(g);
        mask = int(m);
    }

    static bool NeedsWorld(const BodyRec& b) {
        if (!b.kinematic || !b.joints.empty()) return true;
        for (const ColliderRec* c : b.colliders)
            if (!c->trigger) return true;
        return false;
    }
    void AddBodyToWorld(BodyRec& b) {
        b.inWorld = NeedsWorld(b);
        if (!b.inWorld) return;
        int group, mask;
        FilterOf(b, group, mask, layers());
        world.addRigidBody(b.rb.get(), group, mask);
    }
    void RemoveBodyFromWorld(BodyRec& b) {
        if (b.inWorld) world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    void ReAddBody(BodyRec& b) {
        RemoveBodyFromWorld(b);
        AddBodyToWorld(b);
    }
    void AddColliderObject(ColliderRec& c) {
        const int group = int(1u << c.layer), mask = int(layers().Mask(c.layer));
        if (auto* rb = btRigidBody::upcast(c.object.get()))
            world.addRigidBody(rb, group, mask);
        else
            world.addCollisionObject(c.object.get(), group, mask);
    }
    void RemoveColliderObject(ColliderRec& c) {
        if (auto* rb = btRigidBody::upcast(c.object.get()))
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(c.object.get());
    }

    static Pose PivotPose(const BodyRec& b, const btTransform& t) { return phys::Glm(t * b.comFrame.inverse()); }
    static Pose PivotPose(const BodyRec& b) { return PivotPose(b, b.rb->getWorldTransform()); }

    // Places the body's triggers where the body is. Bounds follow in FlushAabbs, before the
    // step looks for pairs and before any query.
    void SyncTriggers(BodyRec& b, bool force = false) {
        const btTransform& at = b.rb->getWorldTransform();
        if (!force && at == b.triggersAt) return;
        b.triggersAt = at;
        const btTransform pivot = at * b.comFrame.inverse();
        for (ColliderRec* c : b.colliders)
            if (c->object) c->object->setWorldTransform(pivot * phys::Bt(c->pose));
        MarkStale(b);
    }
    void MarkStale(BodyRec& b) {
        if (b.aabbStale) return;
        b.aabbStale = true;
        stale.push_back(b.id);
    }
    void FlushAabbs() {
        for (const BodyId id : stale) {
            BodyRec* b = bodies.Get(id);
            if (!b) continue;
            b->aabbStale = false;
            if (b->inWorld) world.updateSingleAabb(b->rb.get());
            for (ColliderRec* c : b->colliders)
                if (c->object) world.updateSingleAabb(c->object.get());
        }
        stale.clear();
    }

    void UpdateMassProperties(BodyRec& b);
    void BuildJoint(JointRec& j);
    void DropPairsOf(const ColliderRec* c);
    void GatherPairs(std::vector<ContactEvent>& contacts, std::vector<TriggerEvent>& triggers);
    bool Awake(const ColliderRec* c) const {
        return c->body && c->body->rb->getActivationState() != ISLAND_SLEEPING;
    }
};


}  // namespace sky

// Ray casts and overlap tests of PhysicsWorld.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "physics/PhysicsWorldImpl.h"

namespace sky {
using namespace phys;

namespace {

// Can anything on this object pass the mask? The exact collider is checked per hit.
bool MayPass(const btCollisionObject* o, std::uint32_t mask, bool hitTriggers) {
    // A body's object carries only its solid colliders; its triggers have objects of their own. So
    // one solid collider in the mask lets the body through, and hitTriggers plays no part here.
    if (const BodyRec* b = BodyOfObject(o)) {
        for (const ColliderRec* c : b->colliders)
            if (!c->trigger && (mask >> c->layer & 1u)) return true;
        return false;
    }
    const ColliderRec* c = ColliderOfObject(o);
    return c && (mask >> c->layer & 1u) && (hitTriggers || !c->trigger);
}

bool Passes(const ColliderRec* c, std::uint32_t mask, bool hitTriggers) {
    return c && (mask >> c->layer & 1u) && (hitTriggers || !c->trigger);
}

// Works in one of two modes. Nearest mode keeps a single hit and shortens the ray each time; with
// all set, the ray stays whole and accepted hits pile up unsorted, possibly several per collider.
struct RayCollector : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    float length = 0;
    std::uint32_t mask = 0;
    bool hitTriggers = false;
    bool all = false;
    std::vector<RayHit> hits;

    // Replaces Bullet's group and mask test, so the query's own layer mask decides, not the
    // layers' collision table.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A compound reports its child's index in m_triangleIndex.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRec* c = ColliderAt(r.m_collisionObject, child);
        // A rejected hit returns the fraction unchanged, so it does not hide a collider behind it.
        if (!Passes(c, mask, hitTriggers)) return m_closestHitFraction;
        RayHit hit;
        hit.point = Glm(from.lerp(to, r.m_hitFraction));
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = Glm(n.safeNormalize());
        // The fraction runs from 0 to 1 along the ray: 0.25 of a ray of length 20 is a distance of
        // 5.
        hit.distance = r.m_hitFraction * length;
        hit.collider = c->id;
        if (c->body) hit.body = c->body->id;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // Bullet skips what lies beyond m_closestHitFraction, so lowering it here makes a later
        // hit a nearer one, and assign replaces the old hit.
        hits.assign(1, hit);
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

void CastRay(const btDiscreteDynamicsWorld& world, RayCollector& cb, const glm::vec3& origin, const glm::vec3& direction,
             float maxDistance) {
    const float len = glm::length(direction);
    // Negated so that a NaN length fails too. Leaving early keeps cb.hits empty, which callers
    // treat as a miss.
    if (!(len > 0) || !Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) return;
    // A negative or infinite limit becomes kUnlimitedRay, because the ray needs a finite end
    // point.
    const float dist = (maxDistance < 0 || std::isinf(maxDistance)) ? kUnlimitedRay : maxDistance;
    if (dist == 0) return;
    cb.from = Bt(origin);
    // Dividing by len makes dist count in world units: direction (0, 0, 2) with a limit of 10 ends
    // 10 away, not 20.
    cb.to = Bt(origin + direction / len * dist);
    cb.length = dist;
    world.rayTest(cb.from, cb.to, cb);
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::uint32_t mask = 0;
    bool hitTriggers = false;
    std::unordered_set<std::uint64_t> seen;
    std::vector<ColliderId> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                             int) override {
        // The probe may come as either side of the pair, so cb.probe must be set before
        // contactTest.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        const ColliderRec* c = ColliderOfWrapper(other);
        // Contacts arrive point by point, so a collider can come up repeatedly; its id is recorded
        // once, and only after it passes the filter.
        if (Passes(c, mask, hitTriggers) && seen.insert(c->id.key()).second) found.push_back(c->id);
        return 0;
    }
};

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) const {
    // Bodies moved since the last flush still have old bounds in the broadphase, and the ray could
    // miss them.
    impl_->FlushAabbs();
    RayCollector cb;
    cb.mask = layerMask;
    cb.hitTriggers = hitTriggers;
    CastRay(impl_->world, cb, origin, direction, maxDistance);
    if (cb.hits.empty()) return std::nullopt;
    return cb.hits.front();
}

std::vector<RayHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             std::uint32_t layerMask, bool hitTriggers) const {
    impl_->FlushAabbs();
    RayCollector cb;
    cb.mask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.all = true;
    CastRay(impl_->world, cb, origin, direction, maxDistance);
    // Sorting must come first, as the loop below keeps the first hit it sees of each collider:
    // ground at 2 and 5 with a box at 3 gives 2, 3.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    // A ground mesh is entered and left: one hit per collider, the nearest.
    std::vector<RayHit> out;
    std::unordered_set<std::uint64_t> seen;
    for (const RayHit& h : cb.hits)
        if (seen.insert(h.collider.key()).second) out.push_back(h);
    return out;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                                    bool hitTriggers) const {
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return {};
    impl_->FlushAabbs();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    OverlapCollector cb;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.hitTriggers = hitTriggers;
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

}  // namespace sky

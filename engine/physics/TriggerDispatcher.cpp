/*
 * Picks the narrow-phase algorithm for each pair Bullet asks about. Pairs with a trigger are
 * matched by shape type against the create functions held as members, and whatever is not matched
 * goes on to the base dispatcher.
 */
#include "physics/TriggerDispatcher.h"

namespace sky {
namespace {

bool IsTrigger(const btCollisionObjectWrapper* w) {
    return w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    // Tells the create function that the box comes first and the sphere second. Bullet passes
    // bodies in either order, so each order has its own function.
    boxSphere_.m_swapped = true;
}

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* sharedManifold, ebtDispatcherQueryType queryType) {
    // One trigger is enough. Closest-point queries want distances and not just touching, so they
    // skip this branch.
    if (queryType == BT_CONTACT_POINT_ALGORITHMS && (IsTrigger(body0) || IsTrigger(body1))) {
        const int t0 = body0->getCollisionShape()->getShapeType();
        const int t1 = body1->getCollisionShape()->getShapeType();
        btCollisionAlgorithmConstructionInfo ci;
        // The algorithm's memory comes from this dispatcher, and so does a manifold when
        // sharedManifold is null.
        ci.m_dispatcher1 = this;
        ci.m_manifold = sharedManifold;
        if (t0 == SPHERE_SHAPE_PROXYTYPE && t1 == BOX_SHAPE_PROXYTYPE) return sphereBox_.CreateCollisionAlgorithm(ci, body0, body1);
        if (t0 == BOX_SHAPE_PROXYTYPE && t1 == SPHERE_SHAPE_PROXYTYPE) return boxSphere_.CreateCollisionAlgorithm(ci, body0, body1);
        // Bullet's own pairings for these are already direct.
        const bool special = (t0 == SPHERE_SHAPE_PROXYTYPE && (t1 == SPHERE_SHAPE_PROXYTYPE || t1 == TRIANGLE_SHAPE_PROXYTYPE)) ||
                             (t1 == SPHERE_SHAPE_PROXYTYPE && t0 == TRIANGLE_SHAPE_PROXYTYPE) ||
                             (t0 == BOX_SHAPE_PROXYTYPE && t1 == BOX_SHAPE_PROXYTYPE);
        // Both shapes must be convex, so a trigger against a triangle mesh or a compound falls
        // through to the base class, which splits it into child pairs that come back here.
        if (!special && btBroadphaseProxy::isConvex(t0) && btBroadphaseProxy::isConvex(t1))
            return convex_.CreateCollisionAlgorithm(ci, body0, body1);
    }
    return btCollisionDispatcher::findAlgorithm(body0, body1, sharedManifold, queryType);
}

}  // namespace sky

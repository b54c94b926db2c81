#pragma once
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

namespace sky {

// Bullet's dispatcher, with cheaper narrow phases for pairs that include a trigger: those only
// need to know whether they touch. A sphere against a box takes Bullet's direct sphere-box
// test instead of GJK, and other convex pairs skip the perturbed extra passes that resting
// contacts need. Solid pairs are left as they are.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* config);

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* sharedManifold, ebtDispatcherQueryType queryType) override;

private:
    btGjkEpaPenetrationDepthSolver depth_;
    btConvexConvexAlgorithm::CreateFunc convex_{&depth_};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
};

}  // namespace sky

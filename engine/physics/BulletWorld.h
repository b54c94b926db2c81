#pragma once
#include <functional>

#include <btBulletDynamicsCommon.h>

namespace sky {

// Bullet's dynamics world, refreshing only the bounds that can have changed before it looks
// for pairs: those of awake dynamic bodies, and whatever the game moved (updateMoved). Bounds
// that stay put let their objects settle into the broadphase's tree of resting objects.
class BulletWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    std::function<void()> updateMoved;

    void updateAabbs() override;
};

}  // namespace sky

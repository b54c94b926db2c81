/*
 * Refreshes bounds in two passes: the game's hook first, then the awake dynamic bodies.
 */
#include "physics/BulletWorld.h"

namespace sky {

void BulletWorld::updateAabbs() {
    // Calling an empty std::function would throw.
    if (updateMoved) updateMoved();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (!b->isStaticOrKinematicObject() && b->isActive()) updateSingleAabb(b);
    }
}

}  // namespace sky

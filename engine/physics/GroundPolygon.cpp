/*
 * Describes a ground outline as a polygon shape and has PhysicsWorld validate it at unit scale.
 */
#include "physics/GroundPolygon.h"

#include "physics/PhysicsWorld.h"

namespace sky {

std::string GroundPolygon::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::Polygon;
    out.polygon = outline;
    out.depth = depth;
    return PhysicsWorld::ValidateShape(out, glm::vec3(1.0f));
}

}  // namespace sky

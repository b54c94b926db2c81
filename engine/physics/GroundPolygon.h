#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "physics/Collider.h"

namespace sky {

// Static ground: a 2D outline in the object's x-y plane extruded along z, centred on the
// object. Terrain, roofs and cave walls; concave outlines are fine, crossing edges are not.
// Scene data: {"type":"GroundPolygon","points":[[0,0],[10,0],[10,2]],"depth":20}
class GroundPolygon : public Collider {
public:
    std::vector<glm::vec2> outline;
    float depth = 20.0f;

    std::string DescribeShape(ShapeDesc& out) const override;
};

}  // namespace sky

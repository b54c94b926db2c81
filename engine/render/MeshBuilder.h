#pragma once
#include <string>
#include <vector>

#include "render/MeshData.h"

namespace sky {

// Low-poly primitives, unit sized and centred on the origin (y up) so that one GPU mesh
// serves every size through the instance transform.
class MeshBuilder {
public:
    static MeshData Box();                       // 1 x 1 x 1
    static MeshData Plane();                     // 1 x 1 in x-z, facing +y
    static MeshData Cylinder(int segments = 10); // diameter 1, height 1
    static MeshData Cone(int segments = 10);     // base diameter 1 at y -0.5, tip at +0.5
    static MeshData Sphere(int segments = 10, int rings = 6);  // diameter 1
    // Diameter 1; height is the total height in diameters (>= 1), since a capsule does not scale.
    static MeshData Capsule(float height, int segments = 10, int rings = 3);
    // The outline in x-y extruded from z -depth/2 to +depth/2; concave outlines work.
    // Returns "" or what is wrong with the outline.
    static std::string Extrude(const std::vector<glm::vec2>& outline, float depth, MeshData& out);
};

}  // namespace sky

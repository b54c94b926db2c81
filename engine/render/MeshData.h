#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace sky {

// Geometry on the CPU: the form procedural shapes are built in before they go to the GPU.
// Triangles wind counter-clockwise seen from outside. Normals are not stored: the lit
// shaders derive flat face normals from screen-space derivatives.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
    // Area of every triangle summed, for tests and sanity checks.
    float SurfaceArea() const;
};

}  // namespace sky

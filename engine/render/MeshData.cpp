/*
 * Measures a mesh by walking its positions for the bounds and its index triples for the area; an
 * empty mesh measures 0 throughout.
 */
#include "render/MeshData.h"

#include <limits>

namespace sky {

glm::vec3 MeshData::boundsMin() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 m(std::numeric_limits<float>::max());
    for (auto& p : positions) m = glm::min(m, p);
    return m;
}

glm::vec3 MeshData::boundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    // This is lowest() and not min(), which is the smallest positive normal float and would break
    // meshes lying wholly below 0.
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (auto& p : positions) m = glm::max(m, p);
    return m;
}

float MeshData::SurfaceArea() const {
    float a = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec3 p0 = positions[indices[i]], p1 = positions[indices[i + 1]], p2 = positions[indices[i + 2]];
        // The cross product's length is twice the triangle's area.
        a += 0.5f * glm::length(glm::cross(p1 - p0, p2 - p0));
    }
    return a;
}

}  // namespace sky

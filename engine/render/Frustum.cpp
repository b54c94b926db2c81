/*
 * Extracts six inward-facing planes from a matrix and tests boxes and points against them. The
 * planes lie in the space the matrix maps from, so a view-projection matrix gives world-space
 * tests.
 */
#include "render/Frustum.h"

namespace sky {

Frustum::Frustum(const glm::mat4& m) {
    glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Clip space keeps -w <= x <= w, so row3 + row0 is the left bound and row3 - row0 the right; y
    // and z follow alike.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::IntersectsBox(const glm::vec3& mn, const glm::vec3& mx) const {
    for (auto& p : planes_) {
        // The corner furthest along the plane's normal; if even that is outside, the whole box is.
        // For the plane x >= -5, a box from -8 to -6 gives -6 + 5 = -1 and is rejected. A box near
        // a frustum corner can pass without touching it.
        glm::vec3 far(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::ContainsPoint(const glm::vec3& q) const {
    for (auto& p : planes_)
        if (glm::dot(glm::vec3(p), q) + p.w < 0.0f) return false;
    return true;
}

}  // namespace sky

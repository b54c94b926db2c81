#pragma once
#include <array>

#include <glm/glm.hpp>

namespace sky {

// The six clip planes of a view-projection matrix, for CPU culling (works without GL).
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // Conservative: true when the axis-aligned box may be visible.
    bool IntersectsBox(const glm::vec3& min, const glm::vec3& max) const;
    bool ContainsPoint(const glm::vec3& p) const;

private:
    std::array<glm::vec4, 6> planes_;  // xyz inward normal, w offset
};

}  // namespace sky

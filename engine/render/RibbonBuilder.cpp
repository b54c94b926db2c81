/*
 * Turns a polyline into quads that face the eye. A first pass finds one sideways unit vector per
 * point, and a second emits four vertices per segment, with width and colour interpolated by point
 * index rather than by distance along the line.
 */
#include "render/RibbonBuilder.h"

namespace sky {

void RibbonBuilder::Append(std::span<const glm::vec3> pts, float startWidth, float endWidth, const glm::vec4& startColor,
                           const glm::vec4& endColor, const glm::vec3& eye, std::vector<DynamicVertex>& out) {
    const size_t n = pts.size();
    if (n < 2) return;
    // Side offsets are computed per point and shared by the two segments meeting there, so
    // bends do not open gaps.
    std::vector<glm::vec3> side(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
        glm::vec3 toEye = eye - pts[i];
        glm::vec3 s = glm::cross(tangent, toEye);
        float len = glm::length(s);
        // A repeated point or a tangent along the view ray gives a near-zero cross product;
        // reusing the previous side avoids dividing by it.
        side[i] = len > 1e-8f ? s / len : (i > 0 ? side[i - 1] : glm::vec3(1, 0, 0));
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // With 5 points the second segment runs from t 0.25 to 0.5. n is at least 2 here, so the
        // divisor is never zero.
        float t0 = static_cast<float>(i) / static_cast<float>(n - 1), t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        float w0 = glm::mix(startWidth, endWidth, t0) * 0.5f, w1 = glm::mix(startWidth, endWidth, t1) * 0.5f;
        glm::vec4 c0 = glm::mix(startColor, endColor, t0), c1 = glm::mix(startColor, endColor, t1);
        out.push_back({pts[i] - side[i] * w0, {0, t0}, c0});
        out.push_back({pts[i] + side[i] * w0, {1, t0}, c0});
        out.push_back({pts[i + 1] + side[i + 1] * w1, {1, t1}, c1});
        out.push_back({pts[i + 1] - side[i + 1] * w1, {0, t1}, c1});
    }
}

}  // namespace sky

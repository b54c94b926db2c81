/*
 * Converts between world space, clip space and screen pixels for one camera. The matrices serve
 * GL, while the pixel conversions work directly from the camera's axes and halfHeightAt, without
 * near or far clipping.
 */
#include "render/CameraView.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace sky {

glm::mat4 CameraView::view() const {
    // Camera +z forward maps to GL's -z: the rows are right, up and back.
    glm::vec3 r = right(), u = up(), f = forward();
    // glm indexes column first, so v[1][0] is row 0, column 1. Negating only the forward row makes
    // this a mirroring matrix (determinant -1), which reverses triangle winding on screen.
    glm::mat4 v(1.0f);
    v[0][0] = r.x; v[1][0] = r.y; v[2][0] = r.z;
    v[0][1] = u.x; v[1][1] = u.y; v[2][1] = u.z;
    v[0][2] = -f.x; v[1][2] = -f.y; v[2][2] = -f.z;
    // Moves the camera to the origin. With no rotation and position (0, 0, -10), the world origin
    // gets view z = -10, ten units ahead.
    v[3][0] = -glm::dot(r, position);
    v[3][1] = -glm::dot(u, position);
    v[3][2] = glm::dot(f, position);
    return v;
}

glm::mat4 CameraView::projection() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

float CameraView::halfHeightAt(float depth) const {
    if (orthographic) return orthographicSize;
    // Keeps WorldToScreen from dividing by zero at the camera's own depth. Other negative depths
    // stay negative. At 60 degrees and depth 10 the result is about 5.77.
    const float safe = std::abs(depth) < 1e-6f ? 1e-6f : depth;
    return safe * std::tan(glm::radians(fieldOfView) * 0.5f);
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world) const {
    glm::vec3 d = world - position;
    float depth = glm::dot(d, forward());
    float half = halfHeightAt(depth);
    float nx = glm::dot(d, right()) / (half * aspect());
    float ny = glm::dot(d, up()) / half;
    return {(nx * 0.5f + 0.5f) * width, (ny * 0.5f + 0.5f) * height, depth};
}

glm::vec3 CameraView::ScreenToWorld(const glm::vec3& screen) const {
    // The depth is used unclamped here, so in perspective z = 0 gives the camera position for any
    // pixel.
    float half = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
    float nx = screen.x / width * 2.0f - 1.0f, ny = screen.y / height * 2.0f - 1.0f;
    return position + forward() * screen.z + right() * (nx * half * aspect()) + up() * (ny * half);
}

Ray CameraView::ScreenPointToRay(const glm::vec2& screen) const {
    // Parallel rays share a direction and differ in origin; perspective rays share the origin, so
    // a point at depth 1 supplies the direction.
    if (orthographic) return {ScreenToWorld({screen, 0.0f}), forward()};
    glm::vec3 far = ScreenToWorld({screen, 1.0f});
    return {position, glm::normalize(far - position)};
}

}  // namespace sky

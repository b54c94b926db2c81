/*
 * Converts between angles in degrees and quaternions, reading the angles back from a rotation
 * matrix and wrapping them.
 */
#include "Euler.h"

#include <cmath>

namespace sky {

glm::quat QuatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to 360.0f, which must become 0.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}
}  // namespace

glm::vec3 EulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float r12 = m[2][1];
    float x = std::asin(glm::clamp(-r12, -1.0f, 1.0f));
    float y, z;
    // Near a pitch of 90 or -90, yaw and roll turn about the same axis, so roll is fixed at 0 and
    // yaw takes the whole turn.
    if (std::abs(r12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace sky

#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

// Euler angles in degrees, applied roll (z) first, then pitch (x), then yaw (y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
// Inverse of QuatFromEuler; each angle in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace sky

#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Ref.h"

namespace sky {

class GameObject;

// The recorded world pose of one part of the rope.
struct RopeSave {
    Ref<GameObject> _object;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sky

#pragma once
#include <glm/glm.hpp>

#include "core/Component.h"

namespace sky {

class TypeRegistry;

// Turns its object about a world axis at a steady rate: coins, dogtags, fans.
class RotateObject : public Component {
public:
    enum class axisType : int { X = 0, Y = 1, Z = 2 };

    axisType axis = axisType::Y;
    float speed = 90.0f;  // degrees per second
    glm::vec3 direction{0.0f, 1.0f, 0.0f};

    void OnCreate() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

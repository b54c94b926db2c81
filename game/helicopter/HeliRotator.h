#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Component.h"

namespace sky {

class Rigidbody;
class TypeRegistry;

// The hangar's drag-to-turn control on the helicopter preview. The hangar screen forwards
// its pointer events here.
class HeliRotator : public Component {
public:
    float RotateSpeed = 8.0f;

    void OnPointerDown();
    void OnPointerDrag(glm::vec2 delta);
    void OnPointerUp();

    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    Rigidbody* body() const;

    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 targetEuler_{0.0f};
    float t_ = 0.0f;
    float dragX_ = 0.0f;  // horizontal pointer movement of this frame
};

}  // namespace sky

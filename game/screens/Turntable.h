#pragma once
#include <glm/gtc/quaternion.hpp>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Ref.h"

namespace sky {

class TypeRegistry;

// Turns a display model slowly about its own up axis on real time, so it keeps turning
// while the menu runs the world at a tenth of its speed. Without a target it turns the
// helicopter the root placed in the menu.
class Turntable : public Component {
public:
    Ref<GameObject> target;
    float degreesPerSecond = 12.0f;

    // The angle turned so far, in degrees from the pose the model had when first seen.
    float angle() const { return angle_; }

    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    GameObject* Model() const;

    Ref<GameObject> turning_;
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float angle_ = 0.0f;
};

}  // namespace sky

/*
 * Fixes the turning axis at creation, then turns the object a little each frame; a later change of
 * `axis` has no effect.
 */
#include "game/environment/RotateObject.h"

#include <glm/gtc/quaternion.hpp>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"

namespace sky {

void RotateObject::OnCreate() {
    direction = axis == axisType::X ? glm::vec3(1, 0, 0) : axis == axisType::Y ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
}

void RotateObject::OnFrame() {
    GameObject& o = gameObject();
    // Multiplying on the left turns about the world axis: 90 degrees per second over 0.02 s adds
    // 1.8 degrees.
    o.SetRotation(glm::angleAxis(glm::radians(speed * Time::deltaTime()), direction) * o.rotation());
}

void RotateObject::RegisterType(TypeRegistry& types) {
    types.Add<RotateObject>("RotateObject")
        .Enum("axis", &RotateObject::axis, {{"X", 0}, {"Y", 1}, {"Z", 2}})
        .Field("speed", &RotateObject::speed);
}

}  // namespace sky

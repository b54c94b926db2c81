#pragma once
#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"
#include "physics/PhysicsTypes.h"

namespace sky {

class PhysicsWorld;
class Rigidbody;

// Holds this object's Rigidbody to connectedBody, or to the world when there is none.
// The joint waits until both bodies are in the world.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};           // in this object's frame
    glm::vec3 connectedAnchor{0.0f};  // in the connected object's frame, or the world
    bool autoConfigureConnectedAnchor = true;

    bool connected() const { return id_.valid(); }
    void SetConnectedBody(Rigidbody* body);

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual JointId Make(PhysicsWorld& world, JointDesc& desc) const = 0;

private:
    friend class PhysicsSystem;
    JointId id_;
};

}  // namespace sky

#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "physics/PhysicsTypes.h"

namespace sky {

class Rigidbody;

// A collision shape on a scene object. It belongs to the nearest Rigidbody at or above its
// object; without one it is static and follows its object when that is moved.
// Scene data: {"type":"Collider","shape":"Box","size":[1,2,1],"center":[0,0,0],"isTrigger":false}
class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, ConvexHull };

    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};       // Box
    glm::vec3 center{0.0f};     // in the object's frame
    float radius = 0.5f;        // Sphere, Capsule
    float height = 2.0f;        // Capsule, end to end
    int direction = 1;          // Capsule axis: 0 x, 1 y, 2 z
    std::vector<glm::vec3> points;  // ConvexHull
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;

    // The body this collider is part of, or nullptr when static or not in the world.
    Rigidbody* attachedRigidbody() const { return owner_; }
    bool inWorld() const { return id_.valid(); }
    ColliderId id() const { return id_; }
    // Rebuilds the collider from the fields above (after changing them at run time).
    void Rebuild();
    void SetTrigger(bool on);

    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;

    // The shape in this collider's own terms; "" or what is wrong with the data.
    virtual std::string DescribeShape(ShapeDesc& out) const;

private:
    friend class PhysicsSystem;
    ColliderId id_;
    Rigidbody* owner_ = nullptr;
    int layer_ = 0;
    glm::vec3 scale_{1.0f};
    Pose pose_;
};

}  // namespace sky

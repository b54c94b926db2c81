#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class Cargo;
class CharacterJoint;
class Collider;
class FixedJoint;
class LineRenderer;
class Rigidbody;
class TypeRegistry;

// The hook at the end of the helicopter's rope. A crate that touches its volume hangs from it
// on a fixed joint; while it carries, the rope's top segment is jointed to the helicopter so
// the load swings and pulls on it. Free, the top segment follows the helicopter kinematically.
class CargoCollector : public Component {
public:
    // ---- Template data ----
    std::vector<Ref<GameObject>> ropes;  // from the helicopter end to the hook end
    Ref<GameObject> hookModel;
    Ref<LineRenderer> lR;

    // ---- Run time ----
    Ref<GameObject> htr;
    Ref<GameObject> renderTransform;
    bool taken = false;
    bool tC = false;
    Ref<Rigidbody> rR;
    Ref<CharacterJoint> rJ;
    Ref<GameObject> heliJoint;
    float side = 0.0f;
    Ref<Cargo> cargo;
    Ref<FixedJoint> c;

    // The physics layer of the hook's ground feeler: it meets the ground and nothing else.
    static constexpr int kLayer = 20;

    // The hook of the scene: the collector on the object named "hook", wherever it hangs.
    static CargoCollector* Find();

    void SetSide(float value);
    void SetFree();
    void DetachOnDeath(const glm::vec3& pos);
    bool IsTaken() const { return taken; }
    // Where the rope hangs from: under the helicopter's body, shifted to its side.
    glm::vec3 TopPoint() const;
    // Lays the rope from its top point down to the ground and along it, at rest, so a rope
    // made for a helicopter on its pad, or put back after a reload, is not inside the ground.
    void LayOut();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    // A rope taken away with a crate on it (a new helicopter fitted) leaves the crate waiting.
    void OnDestroy() override;

    static void RegisterType(TypeRegistry& types);

private:
    void FindHelicopter();

    void Take(Cargo& crate);
    void DrawRope();
    int BasePointCount() const { return static_cast<int>(ropes.size()) + 1; }

    std::vector<float> links_;  // the length of each link below the top, as the template made them
};

}  // namespace sky

#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class Rigidbody;
class TypeRegistry;

// A coin thrown out of a wreck. After a short wait it flies to the helicopter by itself while
// the mission is in play, and goes into the wallet when it touches it.
class Coin : public Component {
public:
    static constexpr float kWait = 0.5f;         // seconds before it starts homing
    static constexpr float kBurstUp = 10.0f;     // upward speed of the burst
    static constexpr float kBurstSide = 10.0f;   // largest sideways speed of the burst
    static constexpr float kHomingSpeed = 25.0f;  // relative to the helicopter

    // ---- Template data ----
    int loot = 1;

    // ---- Run time ----
    Ref<GameObject> tr;
    Ref<Rigidbody> rb;
    Ref<Rigidbody> helibody;
    Ref<GameObject> heliTransform;
    float timer = kWait;
    float suckRadius = 0.0f, radius = 0.0f;

    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnContactEnter(const Contact& contact) override;

    static void RegisterType(TypeRegistry& types);

private:
    void FindHelicopter();

    bool burstPending_ = false;
    bool paid_ = false;
};

}  // namespace sky

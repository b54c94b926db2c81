#pragma once
#include <vector>

#include "core/Engine.h"
#include "physics/PhysicsWorld.h"

namespace sky {

class Collider;
class Joint;
class Rigidbody;

// Keeps the physics world in step with the scene. While one exists it is the current system
// and is driven by the engine's frame.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // nullptr when there is none.
    static PhysicsSystem* Current();
    PhysicsWorld& world() { return world_; }

    void Simulate(float step) override;
    void AfterSimulate() override;
    void BeforeRender(float alpha) override;

    Collider* ColliderOf(ColliderId id) const;
    Rigidbody* RigidbodyOf(BodyId id) const;

    // Called by the components as they come and go.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rehome(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void Reconnect(Joint& joint);

private:
    void PullScene();
    void PushBodies();
    void TryConnect(Joint& joint);
    void DisconnectJointsOf(const Rigidbody& body);
    void DeliverContacts();
    void DeliverTriggers();

    PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
};

}  // namespace sky

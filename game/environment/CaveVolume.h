#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class Collider;
class TypeRegistry;

// A trigger volume around a cave. Volumes number themselves 1, 2, 3 ... in scene order; the
// helicopter inside one lists its number in `caveIDs`, an enemy unit inside takes it as its
// `caveID`. A body counts once however many of its colliders are inside.
class CaveVolume : public Component {
public:
    int number = 0;

    // Whether any solid collider of this body is inside.
    bool Holds(const GameObject& body) const;

    void OnCreate() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    struct Occupant {
        Ref<GameObject> body;
        std::vector<Ref<Collider>> colliders;
    };

    void Entered(GameObject& body);
    void Left(GameObject& body);
    std::vector<Occupant> inside_;
};

}  // namespace sky

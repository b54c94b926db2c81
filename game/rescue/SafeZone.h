#pragma once
#include "core/Ref.h"
#include "core/Component.h"

namespace sky {

class Helicopter;
class ParticleSystem;
class TypeRegistry;

// A landing area with a box trigger: unloads soldiers bound for it, takes delivered crates
// and, when it is a checkpoint, opens the checkpoint screen after a clean landing.
class SafeZone : public Component {
public:
    // ---- Level data ----
    bool isCheckpoint = false;

    // ---- Run time ----
    bool calledSave = false;
    bool allowCheckpoint = false;
    Ref<GameObject> checkpointSmokes;
    Ref<ParticleSystem> ps;
    bool touched = false;
    int highLighted = 0;
    Ref<Helicopter> hS;

    bool savedOnThisCheckpoint() const { return calledSave; }

    void SetHighlighted();
    void ClearHighlighted();
    void SaveState();
    void AddHealth();
    void AddAmmo();
    virtual void FixObject(GameObject& o);

    void OnStart() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    void StayOfPlayer(GameObject& owner);
    void DeliverCargo(GameObject& crate);
};

}  // namespace sky

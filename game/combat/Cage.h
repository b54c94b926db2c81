#pragma once
#include "core/Ref.h"
#include "game/mission/SaveableObject.h"

namespace sky {

class SoldierCollector;
class TypeRegistry;

// A cage of prisoners, held in a collector that is not the player's. Shots take from its
// life; at 0 it breaks open and every prisoner runs for the helicopter.
class Cage : public SaveableObject {
public:
    // ---- Level data ----
    Ref<SoldierCollector> collector;
    float life = 100.0f;
    Ref<GameObject> alive, destroyed;

    // ---- Run time ----
    Ref<GameObject> tr;
    bool isKilled = false;
    bool saved_collector_active = false;

    // Opens the cage, once.
    void Kill();

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void Save() override;
    void Reset() override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

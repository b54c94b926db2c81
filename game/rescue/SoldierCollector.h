#pragma once
#include <vector>

#include "core/Ref.h"
#include "game/mission/SaveableObject.h"
#include "game/rescue/slot.h"

namespace sky {

class Soldier;
class TypeRegistry;

// Seats behind a trigger volume: the helicopter's cabin, a rope end, a convoy vehicle's
// load or a cage. Soldiers touching the volume take the first free seat.
class SoldierCollector : public SaveableObject {
public:
    // ---- Level data ----
    std::vector<slot> slots;
    bool isFriendly = false;
    Ref<GameObject> signal;
    std::vector<Ref<GameObject>> carrierMesh;
    bool ropeCollector = false;

    // ---- Run time ----
    bool isFull = false;
    bool isEmpty = true;
    bool dirty = false;
    int frames = 0;
    std::vector<slot> saved_slots;
    bool saved_isFull = false;
    bool saved_isEmpty = true;

    // Unloads, one per second for the player's seats, at once for a captor.
    Routine EmptySlots(Ref<GameObject> t);
    void StartSave(GameObject& t);
    void CancelSave();
    bool containsValidSoldiers(const GameObject& safeZone) const;
    void DropSoldiers();
    // The soldier sitting in a seat, or nullptr.
    static Soldier* SoldierIn(const slot& s);

    int TakenSlots() const;
    int SlotCount() const { return static_cast<int>(slots.size()); }
    // The helicopter died: cabin soldiers jump out, rope soldiers let go.
    void EjectAll();

    void Save() override;
    void Reset() override;

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    static void RegisterType(TypeRegistry& types);

private:
    void ShowSignal(bool on);
    void SetUnloadCamera(bool on);
    bool AllTaken() const;
};

}  // namespace sky

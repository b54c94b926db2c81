#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Object.h"
#include "core/Ref.h"
#include "game/rescue/RopeSave.h"

namespace sky {

class GameManager;
class GameObject;
class SafeZone;

// The mission controller's checkpoint flow: the snapshot a checkpoint zone takes, the reload
// after a failure, continuing in place, and the rope poses. The saveable objects' registry
// is SaveableObject's; this adds the controller's own copies and the walk that resets.
class MissionCheckpoints {
public:
    // ---- The controller's snapshot ----
    static inline float saved_elapsedTime = 0.0f;
    static inline int saved_saved = 0, saved_destroyed = 0, saved_next_EnemyConvoy = 0, saved_onHeli = 0;
    static inline bool saved_MissionComplete = false;
    static inline int saved_coins = 0;
    static inline int saved_user_csoins = 0;
    static inline float saved_ExtraAmmo = 1.0f;
    static inline std::vector<Ref<GameObject>> saved_cargos;
    static inline std::vector<int> saved_heliCaveIDs;
    static inline bool HasSavedOnCheckpoint = false;
    static inline std::vector<RopeSave> ropes;

    // Everything a checkpoint zone does when it saves: position, objects, ammunition, coins.
    static void Snapshot(SafeZone& zone);
    // Every registered object saves; then the helicopter's ammunition, health and the controller.
    static void SaveObjects();
    // Resets every object of the snapshot and removes those that appeared after it.
    static void ResetObjects();
    static void SavedAmmo();

    // The saved cargo items hidden, the first with its zones shown again.
    static void ShowSavedCargo();
    static void LoadCheckpoint(GameManager& gm);
    static void ContinueGame(GameManager& gm);
    static bool GetCheckpointPosition(const GameObject& t, glm::vec3& position);
    static void CreateRopeSave(const GameObject& t);
    static void ResetRopes(GameManager& gm);

    // Forgets the registry and every copy; a level change does this.
    static void Clear();

private:
    // The objects that were registered when the snapshot was taken, saved or not.
    static inline std::vector<ObjectId> roster_;
};

}  // namespace sky

#pragma once
#include <vector>

#include "game/combat/ConvoyManager.h"

namespace sky {

class EnemyController;

// A column of ordinary enemy jeeps and tanks on one or two lanes of waypoints. It steers its
// members from waypoint to waypoint (each unit still fights the helicopter on its own), stops
// them one behind the other at the end, and makes a new set of members from its templates.
class EnemyConvoyManager : public ConvoyManager {
public:
    // ---- Level data ----
    std::vector<Ref<GameObject>> waypoints2;  // a second lane; may be empty
    std::vector<TemplateRef> memberTemplates;
    bool stopInOrder = true;

    // ---- Run time ----
    std::vector<Ref<GameObject>> spawnpoints;
    std::vector<Ref<EnemyController>> enemies;
    std::vector<int> last_wp_index, waypointidx;
    std::vector<Ref<EnemyController>> saved_enemies;
    std::vector<int> saved_last_wp_index, saved_waypointidx;

    void Init(GameObject* spawned) override;
    // The lane member i drives.
    const std::vector<Ref<GameObject>>& Lane(int i) const;

    bool IsEnemyConvoyManager() const override { return true; }
    std::vector<IEnemyUnit*> Members() const override;
    void RespawnNewMembers() override;

    void Save() override;
    void Reset() override;
    void OnCreate() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

protected:
    bool MemberKilled(const GameObject& member) const override;

private:
    void Steer(int i);
    void InitMembers();
};

}  // namespace sky

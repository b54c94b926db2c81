#pragma once
#include <vector>

#include "core/FieldCodec.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "game/mission/IConvoy.h"
#include "game/mission/SaveableObject.h"

namespace sky {

class FireAllowedTrigger;
class JeepConvoy;

// A column of vehicles on a route of waypoint volumes: placed in the level (its members listed)
// or spawned from a template whose children are the vehicles. The controller polls it; a
// destroyed capture truck asks it for the next column.
class ConvoyManager : public SaveableObject, public IConvoy {
public:
    // ---- Level data ----
    std::vector<Ref<GameObject>> waypoints;  // the route, in driving order
    Ref<GameObject> convoySpawnPoint;
    std::vector<TemplateRef> convoyTemplates;
    std::vector<Ref<GameObject>> members;
    int index = 0;
    Ref<FireAllowedTrigger> fireAllowedTrigger;
    int respawnCount = -1;  // negative: never runs out

    // ---- Run time ----
    std::vector<Ref<JeepConvoy>> jeeps;
    std::vector<Ref<GameObject>> allWayponts;  // the volumes under the "waypoints" child
    int saved_respawnCount = -1, saved_index = 0;
    std::vector<Ref<GameObject>> saved_members;
    bool saved_activeInHeirarchy = true;

    bool HasWaypoint(const GameObject* wp) const;
    // Index of `target` on the route; -1 for the last waypoint or one not on it.
    int CheckWPIdx(const GameObject* target) const;
    bool SpawnNewConvoy();
    // Takes a spawned column's children as the members.
    virtual void Init(GameObject* spawned);

    // ---- IConvoy ----
    bool IsAlive() const override;
    bool IsEnemyConvoyManager() const override { return false; }
    std::vector<IEnemyUnit*> Members() const override { return {}; }
    int MemberCount() const override { return static_cast<int>(members.size()); }
    int RespawnCount() const override { return respawnCount; }
    int GetKilledMemberCount() const override;
    virtual int GetLivingMemberCount() const;
    void RespawnNewMembers() override { SpawnNewConvoy(); }
    void SetRelation(eRelation relation) override;

    void Save() override;
    void Reset() override;
    void OnCreate() override;

    static void RegisterType(TypeRegistry& types);
    template <class T> static TypeBuilder<T>& AddFields(TypeBuilder<T>& type) {
        using Refs = std::vector<Ref<GameObject>>;
        return type.template Field<Refs>("waypoints", &T::waypoints)
            .template Field<Ref<GameObject>>("convoySpawnPoint", &T::convoySpawnPoint)
            .template Field<std::vector<TemplateRef>>("convoyTemplates", &T::convoyTemplates)
            .template Field<Refs>("members", &T::members)
            .template Field<int>("index", &T::index)
            .template Field<Ref<FireAllowedTrigger>>("fireAllowedTrigger", &T::fireAllowedTrigger)
            .template Field<int>("respawnCount", &T::respawnCount);
    }

protected:
    // Whether the member object counts as destroyed.
    virtual bool MemberKilled(const GameObject& member) const;
    void CollectWaypoints();
};

}  // namespace sky

/*
 * Keeps the list of a column's vehicles and answers questions about them: who lives, who is
 * destroyed, where a waypoint sits on the route. The members come from level data in OnCreate or
 * from a spawned template in Init, and jeeps is the subset of them that carries a JeepConvoy. The
 * counts are worked out from members on every call, so nothing has to be updated when a vehicle
 * dies. Save and Reset carry the list and the respawn budget over a checkpoint.
 */
#include "game/combat/ConvoyManager.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "game/combat/FireAllowedTrigger.h"
#include "game/combat/JeepConvoy.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionRadar.h"
#include "log/Log.h"

namespace sky {

void ConvoyManager::OnCreate() {
    SaveableObject::OnCreate();
    CollectWaypoints();
    // A column placed in the level lists its vehicles; each one answers to this convoy.
    jeeps.clear();
    for (const Ref<GameObject>& m : members)
        if (GameObject* o = m.get())
            if (JeepConvoy* j = o->GetComponent<JeepConvoy>()) {
                jeeps.emplace_back(j);
                j->SetConvoj(this);
            }
}

// Fills the list that HasWaypoint searches; CheckWPIdx uses the separate route from level data.
void ConvoyManager::CollectWaypoints() {
    allWayponts.clear();
    if (const GameObject* holder = gameObject().FindChild("waypoints"))
        for (GameObject* w : holder->children()) allWayponts.emplace_back(w);
}

bool ConvoyManager::HasWaypoint(const GameObject* wp) const {
    return wp && std::any_of(allWayponts.begin(), allWayponts.end(), [wp](const Ref<GameObject>& r) { return r.get() == wp; });
}

int ConvoyManager::CheckWPIdx(const GameObject* target) const {
    // The loop stops one short of the end, so an index returned has a next waypoint. With three
    // waypoints the first two give 0 and 1, the third gives -1.
    for (int i = 0; i + 1 < static_cast<int>(waypoints.size()); ++i)
        if (waypoints[i].get() == target) return i;
    return -1;
}

bool ConvoyManager::SpawnNewConvoy() {
    // Zero respawns left means no more columns, while a negative count passes and is not lowered
    // below. The index is checked because it comes from level data.
    if (convoyTemplates.empty() || index < 0 || index >= static_cast<int>(convoyTemplates.size()) ||
        !convoyTemplates[index] || respawnCount == 0)
        return false;
    const GameObject* at = convoySpawnPoint ? convoySpawnPoint.get() : &gameObject();
    GameObject* made = Engine::Instance().templates().Instantiate(convoyTemplates[index], at->position(), at->rotation());
    if (!made) {
        log::Warn("{}: convoy template '{}' could not be made", gameObject().name(), convoyTemplates[index].name);
        return false;
    }
    // Reached only when the template was made, so a failed spawn costs no respawn and keeps the
    // old members.
    Init(made);
    if (respawnCount > 0) --respawnCount;
    return true;
}

// Replaces the member list with the direct children; the former vehicles are dropped from the
// list, not destroyed.
void ConvoyManager::Init(GameObject* spawned) {
    if (!spawned) return;
    members.clear();
    jeeps.clear();
    for (GameObject* c : spawned->children()) {
        members.emplace_back(c);
        if (JeepConvoy* j = c->GetComponent<JeepConvoy>()) {
            jeeps.emplace_back(j);
            j->SetConvoj(this);
        }
    }
}

bool ConvoyManager::MemberKilled(const GameObject& member) const {
    const JeepConvoy* j = member.GetComponent<JeepConvoy>();
    // A member without a JeepConvoy is never killed by this test, so it counts as living.
    return j && j->IsKilled();
}

bool ConvoyManager::IsAlive() const {
    return std::any_of(members.begin(), members.end(), [this](const Ref<GameObject>& m) { return m && !MemberKilled(*m); });
}

int ConvoyManager::GetLivingMemberCount() const {
    return static_cast<int>(
        std::count_if(members.begin(), members.end(), [this](const Ref<GameObject>& m) { return m && !MemberKilled(*m); }));
}

// Members whose object is gone count neither here nor among the living, so the two counts can add
// up to less than MemberCount.
int ConvoyManager::GetKilledMemberCount() const {
    return static_cast<int>(
        std::count_if(members.begin(), members.end(), [this](const Ref<GameObject>& m) { return m && MemberKilled(*m); }));
}

void ConvoyManager::SetRelation(eRelation relation) {
    const GameManager* gm = GameManager::Current();
    IMissionRadar* radar = gm ? gm->Radar() : nullptr;
    if (!radar) return;
    for (const Ref<GameObject>& m : members)
        if (GameObject* o = m.get(); o && !MemberKilled(*o)) radar->Add(*o, relation);
}

void ConvoyManager::Save() {
    saved_respawnCount = respawnCount;
    saved_index = index;
    saved_members = members;
    saved_activeInHeirarchy = gameObject().activeSelf();
}

void ConvoyManager::Reset() {
    respawnCount = saved_respawnCount;
    index = saved_index;
    members = saved_members;
    // Jeeps are not saved, since they follow from members; the list has to be rebuilt after
    // members is restored.
    jeeps.clear();
    for (const Ref<GameObject>& m : members)
        if (GameObject* o = m.get())
            if (JeepConvoy* j = o->GetComponent<JeepConvoy>()) jeeps.emplace_back(j);
    gameObject().SetActive(saved_activeInHeirarchy);
}

void ConvoyManager::RegisterType(TypeRegistry& types) {
    auto type = types.Add<ConvoyManager>("ConvoyManager");
    AddFields(type);
}

}  // namespace sky

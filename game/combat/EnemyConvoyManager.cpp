/*
 * Drives enemy units along waypoint lanes by offering them their next waypoint as a target, frame
 * by frame. InitMembers builds enemies, last_wp_index and waypointidx, which share the index of
 * members; OnFrame passes that index to Steer, which moves waypointidx on until it equals
 * last_wp_index. The members' poses at creation are kept as spawn points for later sets. A respawn
 * has to end in InitMembers, or the lists and the fire-allowed volume would still describe the old
 * units.
 */
#include "game/combat/EnemyConvoyManager.h"

#include <string>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "game/combat/EnemyController.h"
#include "game/combat/FireAllowedTrigger.h"
#include "game/mission/GameManager.h"
#include "log/Log.h"

namespace sky {

namespace {
// Close enough to a waypoint to head for the next (ground to volume centre ignored).
constexpr float kReach = 1.5f;
}  // namespace

// The poses are copied to objects of their own because the members drive off. A missing member
// still gets its spawn point, so SP3 belongs to members[3] whatever came before it.
void EnemyConvoyManager::OnCreate() {
    ConvoyManager::OnCreate();
    if (!members.empty()) {
        GameObject* holder = Engine::Instance().CreateObject("Spawnpoints", &gameObject());
        spawnpoints.clear();
        for (std::size_t i = 0; i < members.size(); ++i) {
            GameObject* sp = Engine::Instance().CreateObject("SP" + std::to_string(i), holder);
            if (const GameObject* m = members[i].get()) sp->SetPositionAndRotation(m->position(), m->rotation());
            spawnpoints.emplace_back(sp);
        }
    }
    // Set up at load, while active: the fire-allowed volume must have its list before it starts.
    InitMembers();
}

void EnemyConvoyManager::Init(GameObject* /*spawned*/) { InitMembers(); }

// With two lanes, even indexes drive waypoints and odd ones waypoints2; without a second lane they
// all share waypoints.
const std::vector<Ref<GameObject>>& EnemyConvoyManager::Lane(int i) const {
    return waypoints2.empty() || i % 2 == 0 ? waypoints : waypoints2;
}

void EnemyConvoyManager::InitMembers() {
    FireAllowedTrigger* volume = fireAllowedTrigger.get();
    if (volume) volume->objectsToActivate.clear();
    enemies.clear();
    last_wp_index.assign(members.size(), 0);
    waypointidx.assign(members.size(), 0);
    int perLane[2] = {0, 0};
    for (std::size_t i = 0; i < members.size(); ++i) {
        GameObject* m = members[i].get();
        EnemyController* unit = m ? m->GetComponent<EnemyController>() : nullptr;
        if (!unit) {
            log::Warn("{}: member {} is no enemy unit", gameObject().name(), i);
            // The empty entry keeps enemies in step with members, and Steer skips it.
            enemies.emplace_back();
            continue;
        }
        enemies.emplace_back(unit);
        const int lane = waypoints2.empty() ? 0 : static_cast<int>(i % 2);
        const int length = static_cast<int>(Lane(static_cast<int>(i)).size());
        // The stop is an exclusive end. On one lane of 5 waypoints with stopInOrder, members 0, 1
        // and 2 get 5, 4 and 3 and so halt at waypoints 4, 3 and 2; without it they all get 5. A
        // missing unit takes up no place, as perLane is raised here alone.
        last_wp_index[i] = stopInOrder ? length - perLane[lane]++ : length;
        if (volume) volume->objectsToActivate.emplace_back(m);
    }
    // Must follow the loop: it forbids fire to the units now listed, or switches the volume off if
    // the list is empty.
    if (volume) volume->Init();
}

// Read from the listed members: the controller counts them at load, when a column it switches
// off at once has not been set up yet.
std::vector<IEnemyUnit*> EnemyConvoyManager::Members() const {
    std::vector<IEnemyUnit*> out;
    for (const Ref<GameObject>& m : members)
        if (EnemyController* u = m ? m->GetComponent<EnemyController>() : nullptr) out.push_back(u);
    return out;
}

// An object with no EnemyController counts as killed.
bool EnemyConvoyManager::MemberKilled(const GameObject& member) const {
    const EnemyController* e = member.GetComponent<EnemyController>();
    return !e || e->IsKilled();
}

// A negative respawnCount is not counted down, so such a column can be renewed without limit,
// while 0 ends it.
void EnemyConvoyManager::RespawnNewMembers() {
    if (respawnCount == 0) return;
    // The old members' wrecks stay where they fell.
    for (const Ref<GameObject>& m : members)
        if (GameObject* o = m.get()) o->SetParent(nullptr, true);
    members.clear();
    for (std::size_t i = 0; i < memberTemplates.size(); ++i) {
        // A template beyond the last spawn point starts at the manager's own pose.
        const GameObject* at = i < spawnpoints.size() && spawnpoints[i] ? spawnpoints[i].get() : &gameObject();
        if (GameObject* made = Engine::Instance().templates().Instantiate(memberTemplates[i], at->position(), at->rotation(), &gameObject()))
            members.emplace_back(made);
    }
    InitMembers();
    if (respawnCount > 0) --respawnCount;
}

void EnemyConvoyManager::OnFrame() {
    for (int i = 0; i < static_cast<int>(enemies.size()); ++i) Steer(i);
}

void EnemyConvoyManager::Steer(int i) {
    EnemyController* unit = enemies[i].get();
    if (!unit || unit->IsKilled() || !unit->gameObject().activeInHierarchy()) return;
    const std::vector<Ref<GameObject>>& lane = Lane(i);
    int& idx = waypointidx[i];
    const int last = last_wp_index[i];
    // An idx equal to last marks a unit that has reached its stop. The test against the lane's
    // size guards the lookup below.
    if (idx < 0 || idx >= last || idx >= static_cast<int>(lane.size())) return;
    GameObject* wp = lane[idx].get();
    if (!wp) return;
    glm::vec3 d = wp->position() - unit->gameObject().position();
    d.y = 0.0f;
    if (glm::length(d) <= kReach) {
        if (idx + 1 >= last) {
            // Its stop: it stands there, still on the road, and fights from it.
            unit->SetGo(0.0f);
            unit->goingToWaypoint = true;
            idx = last;
            return;
        }
        ++idx;
        wp = lane[idx].get();
        if (!wp) return;
    }
    GameManager* gm = GameManager::Current();
    // The mission fails as soon as a unit heads for its final waypoint, not when it arrives. With
    // 4 waypoints that is on reaching waypoint 2, when idx becomes 3.
    if (!stopInOrder && idx + 1 == last && gm && gm->State == eState::inprogress &&
        gm->mission.Mode == Mission::eMissionMode::AttackSupply)
        gm->Fail(eDeathType::convoyleft);
    // The unit may turn the offer down and keep another target, so it is told to go only if the
    // waypoint really is its target afterwards.
    if (unit->target.get() != wp && unit->SetTarget(wp, glm::distance(wp->position(), unit->gameObject().position())))
        unit->goingToWaypoint = true;
    if (unit->target.get() == wp) unit->SetGo(1.0f);
}

void EnemyConvoyManager::Save() {
    ConvoyManager::Save();
    saved_enemies = enemies;
    saved_last_wp_index = last_wp_index;
    saved_waypointidx = waypointidx;
}

void EnemyConvoyManager::Reset() {
    ConvoyManager::Reset();
    enemies = saved_enemies;
    last_wp_index = saved_last_wp_index;
    waypointidx = saved_waypointidx;
    // Entries added here are 0, and a stop of 0 makes Steer leave that unit alone.
    last_wp_index.resize(members.size(), 0);
    waypointidx.resize(members.size(), 0);
}

void EnemyConvoyManager::RegisterType(TypeRegistry& types) {
    auto type = types.Add<EnemyConvoyManager>("EnemyConvoyManager");
    AddFields(type)
        .Field("waypoints2", &EnemyConvoyManager::waypoints2)
        .Field("memberTemplates", &EnemyConvoyManager::memberTemplates)
        .Field("stopInOrder", &EnemyConvoyManager::stopInOrder);
}

}  // namespace sky

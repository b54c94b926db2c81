/*
 * Answers each query afresh from the current GameManager, so a missing controller, helicopter or
 * collector comes back as nullptr or false instead of a crash. The geometry helpers serve the
 * soldiers, who steer on the flat ground plane and are set down on it by raycast.
 */
#include "game/rescue/RescueParts.h"

#include "core/GameObject.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionRadar.h"
#include "game/rescue/SoldierCollector.h"
#include "physics/Physics.h"

namespace sky::rescue {

GameManager* Controller() { return GameManager::Current(); }

Helicopter* PlayerHelicopter() {
    GameManager* gm = Controller();
    return gm ? gm->helicopter.get() : nullptr;
}

bool InProgress() {
    const GameManager* gm = Controller();
    return gm && gm->State == eState::inprogress;
}

bool ModeIs(Mission::eMissionMode mode) {
    const GameManager* gm = Controller();
    return gm && gm->mission.Mode == mode;
}

IMissionRadar* Radar() {
    const GameManager* gm = Controller();
    return gm ? gm->Radar() : nullptr;
}

SoldierCollector* MainCollector() {
    const Helicopter* h = PlayerHelicopter();
    GameObject* o = h ? h->soldierCollector.get() : nullptr;
    return o ? o->GetComponent<SoldierCollector>() : nullptr;
}

GameObject* OwnerOf(GameObject& colliderObject) {
    // The helicopter's hull answers for itself although it hangs under the controller; with the
    // cabin shut for the fast ropes it is all that says where the helicopter is.
    if (colliderObject.GetComponent<Helicopter>()) return &colliderObject;
    return colliderObject.parent() ? colliderObject.parent() : &colliderObject;
}

glm::quat LookRotation(const glm::vec3& dir, const glm::quat& current) {
    // Normalizing a zero vector would give NaNs. The limit applies to the squared length, so any
    // dir shorter than 1e-5 units keeps the current rotation.
    if (glm::dot(dir, dir) < 1e-10f) return current;
    return glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 Flat(const glm::vec3& p) { return {p.x, 0.0f, p.z}; }

bool GroundBelow(const glm::vec3& p, glm::vec3& hit) {
    RaycastHit h;
    // Starting one unit up finds ground that p has sunk slightly into; the ray then ends 9 units
    // below p. On a miss hit stays untouched.
    if (!Physics::Raycast(p + glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), h, 10.0f, 1u << 9)) return false;
    hit = h.point;
    return true;
}

}  // namespace sky::rescue

/*
 * Turns trigger entries and exits of the volume into additions to and removals from the follow
 * camera's enemy list. An entry is resolved to its tagged body, then must have the matching
 * component and share the helicopter's cave.
 */
#include "game/combat/EnemyCollector.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/TypeRegistry.h"
#include "game/combat/CombatParts.h"
#include "game/combat/EnemyController.h"
#include "game/combat/JeepConvoy.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/root/CGame.h"
#include "physics/Collider.h"

namespace sky {
namespace {

CameraManager* FollowCamera() { return dynamic_cast<CameraManager*>(CGame::cameraManager.get()); }

// A helicopter with no cave listed is in cave 0, and with no helicopter at all every cave matches.
bool HeliIn(int cave) {
    const GameManager* gm = GameManager::Current();
    const Helicopter* h = gm ? gm->helicopter.get() : nullptr;
    if (!h) return true;
    if (h->caveIDs.empty()) return cave == 0;
    return std::find(h->caveIDs.begin(), h->caveIDs.end(), cave) != h->caveIDs.end();
}

}  // namespace

void EnemyCollector::OnCreate() { gameObject().SetLayer(Layers::FromName("DynamicEnemy")); }

void EnemyCollector::OnTriggerEnter(Collider& other) {
    GameObject& body = combat::BodyOf(other);
    bool near = false;
    if (body.CompareTag("Tank") || body.CompareTag("Jeep")) {
        const EnemyController* unit = body.GetComponent<EnemyController>();
        near = unit && HeliIn(unit->caveID);
    } else if (body.CompareTag("Convoy")) {
        const JeepConvoy* vehicle = body.GetComponent<JeepConvoy>();
        near = vehicle && HeliIn(vehicle->caveID);
    }
    if (CameraManager* cam = FollowCamera(); cam && near) cam->AddEnemy(&body);
}

void EnemyCollector::OnTriggerExit(Collider& other) {
    // Neither tag nor cave is tested on the way out: the helicopter may have changed caves since
    // the entry, and a filtered exit would leave the body with the camera.
    if (CameraManager* cam = FollowCamera()) cam->RemoveEnemy(&combat::BodyOf(other));
}

void EnemyCollector::RegisterType(TypeRegistry& types) { types.Add<EnemyCollector>("EnemyCollector"); }

}  // namespace sky

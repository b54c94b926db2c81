/*
 * Turns the enter, stay and exit events of a trigger volume into orders for soldiers, enemies or
 * the follow camera, with awakeType choosing the branch. The handlers resolve the collider to the
 * object that owns it and then go by tag and component. Soldiers and flares are dealt with on
 * entering, while enemies and the camera are served by the repeated stay event, which keeps
 * distance and target current. The exit event withdraws the orders given to soldiers, enemies and
 * the camera.
 */
#include "game/rescue/AwakeTrigger.h"

#include <algorithm>

#include "core/GameObject.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyWeapon.h"
#include "game/helicopter/CameraManager.h"
#include "game/mission/GameManager.h"
#include "game/rescue/RescueParts.h"
#include "game/rescue/Soldier.h"
#include "game/rescue/SoldierFlare.h"
#include "game/root/CGame.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky {

namespace {
// An object may have its colliders on child objects, while tags and components are looked for on
// the one with the rigidbody. A collider without a body stands for itself.
GameObject& BodyOf(Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}

// Tries the game's camera first; if that is unset or of another type, the controller's object is
// asked. The result can be null.
CameraManager* FollowCamera() {
    if (auto* camera = dynamic_cast<CameraManager*>(CGame::cameraManager.get())) return camera;
    GameManager* gm = rescue::Controller();
    return gm ? gm->gameObject().GetComponent<CameraManager>() : nullptr;
}
}  // namespace

// The enemies' volume sits on the sensor layer, which meets only enemies once combat has set
// the layers: else water and trees would take it for the helicopter.
void AwakeTrigger::OnCreate() {
    if (awakeType == tType::Enemies) CombatLayers::Apply();
}

void AwakeTrigger::OnTriggerEnter(Collider& other) {
    if (awakeType != tType::Soldiers) return;
    GameObject& body = BodyOf(other);
    if (body.CompareTag("Soldier")) {
        if (Soldier* s = body.GetComponent<Soldier>()) s->GoToHeli(true);
    } else if (body.CompareTag("Flare") || other.gameObject().CompareTag("Flare")) {
        // The tag may sit on the collider's object or on its body, so the component is sought
        // where the tag was found.
        GameObject& flare = other.gameObject().CompareTag("Flare") ? other.gameObject() : body;
        if (SoldierFlare* f = flare.GetComponent<SoldierFlare>()) f->Shoot();
    }
}

EnemyController* AwakeTrigger::UnitOf(Collider& other) {
    GameObject& body = BodyOf(other);
    if (!body.CompareTag("Tank") && !body.CompareTag("Jeep")) return nullptr;
    return body.GetComponent<EnemyController>();
}

GameObject* AwakeTrigger::Awakener() {
    // Stored on first use, so later stay events skip the search through the parents.
    if (!awakeObject) {
        Rigidbody* carrier = gameObject().GetComponentInParent<Rigidbody>();
        awakeObject = Ref<GameObject>(carrier ? &carrier->gameObject() : &gameObject());
    }
    return awakeObject.get();
}

EnemyWeapon* AwakeTrigger::EmplacementOf(Collider& other) {
    GameObject& body = BodyOf(other);
    if (!body.CompareTag("EnemyWeapon") && !other.gameObject().CompareTag("EnemyWeapon")) return nullptr;
    GameObject& o = other.gameObject().CompareTag("EnemyWeapon") ? other.gameObject() : body;
    // A weapon on a vehicle is its owner's to aim.
    if (o.GetComponentInParent<EnemyController>()) return nullptr;
    return o.GetComponent<EnemyWeapon>();
}

void AwakeTrigger::OnTriggerStay(Collider& other) {
    if (awakeType == tType::Enemies) {
        if (EnemyWeapon* gun = EmplacementOf(other)) {
            GameObject* heli = Awakener();
            // Stay events repeat, so a gun already engaged is left alone instead of being
            // activated again.
            if (heli && !gun->IsDestroyed() && !gun->IsEngaged()) {
                gun->SetTarget(heli);
                gun->Activate(true);
            }
            return;
        }
        EnemyController* unit = UnitOf(other);
        GameObject* heli = unit ? Awakener() : nullptr;
        if (!heli || unit->IsKilled()) return;
        const float d = glm::distance(unit->gameObject().position(), heli->position());
        // A unit on its waypoints only gets something to shoot at; its movement is not touched.
        if (unit->IsGoingWaypoint()) {
            unit->SetShootTarget(heli, d);
            unit->AttackHeli(true);
        } else if (unit->SetTarget(heli, d)) {
            unit->SetShootTarget(heli, d);
            unit->AttackHeli(true);
            // With keepDistance 10, a distance of 25 gives 1, 10.4 gives 0.4 and 7 gives -1. The
            // value passes through zero at the kept distance, so the unit eases in rather than
            // switching abruptly.
            unit->SetGo(std::clamp(d - keepDistance, -1.0f, 1.0f));
        }
        return;
    }
    if (awakeType != tType::CameraTarget) return;
    GameObject& body = BodyOf(other);
    // These bodies leave the camera's present target as it is.
    if (body.CompareTag("Flare") || body.CompareTag("Saved") || body.CompareTag("slot")) return;
    if (CameraManager* camera = FollowCamera()) camera->SetTarget(&body);
}

void AwakeTrigger::OnTriggerExit(Collider& other) {
    if (awakeType == tType::Enemies) {
        if (EnemyWeapon* gun = EmplacementOf(other)) {
            gun->SetTarget(nullptr);
            gun->Activate(false);
        } else if (EnemyController* unit = UnitOf(other)) {
            unit->SetShootTarget(nullptr, EnemyController::kFar);
            unit->AttackHeli(false);
            unit->SetTarget(nullptr, EnemyController::kFar);
        }
    } else if (awakeType == tType::Soldiers) {
        GameObject& body = BodyOf(other);
        if (body.CompareTag("Soldier"))
            if (Soldier* s = body.GetComponent<Soldier>()) s->GoToHeli(false);
    } else if (awakeType == tType::CameraTarget) {
        if (CameraManager* camera = FollowCamera()) camera->ResetTarget();
    }
}

}  // namespace sky

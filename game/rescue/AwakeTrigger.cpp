#include "game/rescue/AwakeTrigger.h"

#include "core/GameObject.h"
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
GameObject& BodyOf(Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}

CameraManager* FollowCamera() {
    if (auto* camera = dynamic_cast<CameraManager*>(CGame::cameraManager.get())) return camera;
    GameManager* gm = rescue::Controller();
    return gm ? gm->gameObject().GetComponent<CameraManager>() : nullptr;
}
}  // namespace

void AwakeTrigger::OnTriggerEnter(Collider& other) {
    if (awakeType != tType::Soldiers) return;
    GameObject& body = BodyOf(other);
    if (body.CompareTag("Soldier")) {
        if (Soldier* s = body.GetComponent<Soldier>()) s->GoToHeli(true);
    } else if (body.CompareTag("Flare") || other.gameObject().CompareTag("Flare")) {
        GameObject& flare = other.gameObject().CompareTag("Flare") ? other.gameObject() : body;
        if (SoldierFlare* f = flare.GetComponent<SoldierFlare>()) f->Shoot();
    }
}

void AwakeTrigger::OnTriggerStay(Collider& other) {
    if (awakeType != tType::CameraTarget) return;
    GameObject& body = BodyOf(other);
    if (body.CompareTag("Flare") || body.CompareTag("Saved") || body.CompareTag("slot")) return;
    if (CameraManager* camera = FollowCamera()) camera->SetTarget(&body);
}

void AwakeTrigger::OnTriggerExit(Collider& other) {
    if (awakeType == tType::Soldiers) {
        GameObject& body = BodyOf(other);
        if (body.CompareTag("Soldier"))
            if (Soldier* s = body.GetComponent<Soldier>()) s->GoToHeli(false);
    } else if (awakeType == tType::CameraTarget) {
        if (CameraManager* camera = FollowCamera()) camera->ResetTarget();
    }
}

}  // namespace sky

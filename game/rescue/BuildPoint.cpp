/*
 * Runs a build site that takes one matching crate and fixes it in its planned place. OnStart saves
 * the crate's placed pose in a marker object, moves the crate to the start point and switches the
 * site off. When the site is enabled, OnEnable releases the crate's body with rotation frozen, and
 * OnFrame lifts the freeze two seconds later. FixObject snaps the delivered crate to the marker
 * and passes the turn to the next crate in the controller's list.
 */
#include "game/rescue/BuildPoint.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Time.h"
#include "game/cargo/Cargo.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionRadar.h"
#include "game/rescue/RescueParts.h"
#include "physics/Rigidbody.h"

namespace sky {

namespace {
// The crate's first safe zone, which in a build mission is its build point.
GameObject* FirstZoneOf(const GameObject* crate) {
    const Cargo* cargo = crate ? crate->GetComponent<Cargo>() : nullptr;
    if (!cargo) return nullptr;
    for (const Ref<GameObject>& z : cargo->safeZones)
        if (z) return z.get();
    return nullptr;
}
}  // namespace

void BuildPoint::OnStart() {
    SafeZone::OnStart();
    GameObject* crate = matchingCargo.get();
    if (!crate) return;
    GameObject* marker = Engine::Instance().CreateObject("fixTransform");
    // Must happen before the crate is moved below, or the planned pose would be lost.
    marker->SetPositionAndRotation(crate->position(), crate->rotation());
    matchingCargoTransform = Ref<GameObject>(marker);
    crate->SetParent(nullptr, true);
    GameManager* gm = rescue::Controller();
    // Without a start point in the level the crate waits where it stands.
    if (const GameObject* start = gm ? gm->cargoStartPoint.get() : nullptr)
        crate->SetPositionAndRotation(start->position(), start->rotation());
    // If the controller already lists crates, this one stays hidden until its turn; FixObject
    // activates the next in line.
    crate->SetActive(!gm || gm->cargos.empty());
    gameObject().SetActive(false);
    glm::vec3 p = gameObject().position();
    p.z = 0.0f;
    gameObject().SetPosition(p);
}

void BuildPoint::OnEnable() {
    if (!rescue::Controller()) return;
    if (IMissionRadar* radar = rescue::Radar()) radar->Add(gameObject(), eRelation::eR_Neutral);
    if (GameObject* crate = matchingCargo.get())
        if (auto* body = crate->GetComponent<Rigidbody>()) {
            body->SetInterpolate(true);
            body->SetKinematic(false);
            body->SetConstraints(body->constraints | FreezeRotation);
            freeze_timer = 2.0f;
        }
}

void BuildPoint::OnFrame() {
    if (freeze_timer < 0.0f) return;
    freeze_timer -= Time::deltaTime();
    if (freeze_timer >= 0.0f) return;
    if (GameObject* crate = matchingCargo.get())
        if (auto* body = crate->GetComponent<Rigidbody>()) body->SetConstraints(body->constraints & ~FreezeRotation);
    // Parks the timer: taking a frame's time from the largest float leaves it unchanged, so the
    // release does not run again until OnEnable sets 2 seconds.
    freeze_timer = std::numeric_limits<float>::max();
}

void BuildPoint::FixObject(GameObject& o) {
    if (&o != matchingCargo.get()) return;
    if (GameObject* marker = matchingCargoTransform.get()) o.SetPositionAndRotation(marker->position(), marker->rotation());
    if (auto* body = o.GetComponent<Rigidbody>()) body->SetKinematic(true);
    IMissionRadar* radar = rescue::Radar();
    if (radar) radar->Remove(o);
    GameManager* gm = rescue::Controller();
    if (!gm) return;
    if (!gm->cargos.empty())
        if (GameObject* first = gm->cargos.front().get()) {
            if (GameObject* zone = FirstZoneOf(first))
                if (auto* z = zone->GetComponent<SafeZone>()) z->ClearHighlighted();
            if (radar) radar->SetHighlighted(*first, false);
        }
    gm->CargoBuilt(o);
    if (GameObject* zone = FirstZoneOf(&o)) zone->SetActive(false);
    // The front is read afresh, since CargoBuilt may have changed the list.
    if (!gm->cargos.empty())
        if (GameObject* next = gm->cargos.front().get()) {
            next->SetActive(true);
            if (GameObject* zone = FirstZoneOf(next)) zone->SetActive(true);
        }
}

}  // namespace sky

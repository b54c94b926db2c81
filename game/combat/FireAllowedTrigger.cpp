/*
 * Holds back the fire of listed units until they drive into the volume. Init takes the permission
 * away and OnTriggerEnter gives it back to the unit that entered, so the list must be filled
 * before Init runs.
 */
#include "game/combat/FireAllowedTrigger.h"

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/mission/IEnemyUnit.h"
#include "game/mission/PartLookup.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky {

void FireAllowedTrigger::Init() {
    if (objectsToActivate.empty()) {
        // With nobody to release, the volume switches itself off.
        gameObject().SetActive(false);
        return;
    }
    for (const Ref<GameObject>& r : objectsToActivate) {
        if (IEnemyUnit* unit = PartOf<IEnemyUnit>(r)) unit->SetFireAllowed(false);
        else if (r) log::Warn("FireAllowedTrigger '{}': '{}' is no enemy unit; it is left alone", gameObject().name(), r->path());
    }
}

void FireAllowedTrigger::OnTriggerEnter(Collider& other) {
    const GameObject* entering = &other.gameObject();
    const Rigidbody* rb = other.attachedRigidbody();
    // A unit's collider may sit on a child object, so the object of its rigid body is compared
    // with the list too.
    const GameObject* body = rb ? &rb->gameObject() : entering;
    for (const Ref<GameObject>& r : objectsToActivate) {
        const GameObject* o = r.get();
        if (!o || (o != entering && o != body)) continue;
        // A unit with no life left does not get its permission back.
        if (IEnemyUnit* unit = PartOf<IEnemyUnit>(o); unit && unit->Life() > 0.0f) unit->SetFireAllowed(true);
    }
}

void FireAllowedTrigger::RegisterType(TypeRegistry& types) {
    types.Add<FireAllowedTrigger>("FireAllowedTrigger").Field("objectsToActivate", &FireAllowedTrigger::objectsToActivate);
}

}  // namespace sky

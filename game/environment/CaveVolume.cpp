/*
 * Keeps a list of the bodies inside a cave and tells the helicopter or enemy unit which cave it is
 * in. Enter and exit events, a check each physics step and the disabling of the volume all work on
 * the same `inside_` list. Entered runs when a body's first solid collider is listed, Left when
 * its last one goes, so a body made of several colliders is reported once each way.
 */
#include "game/environment/CaveVolume.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IEnemyUnit.h"
#include "game/mission/PartLookup.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky {
namespace {

// Enter and exit must resolve a collider to the same object, since that object is the key in
// `inside_`. Colliders sharing a rigidbody therefore share one entry.
GameObject& BodyObject(const Collider& c) {
    if (const Rigidbody* rb = c.attachedRigidbody()) return rb->gameObject();
    return c.gameObject();
}

IEnemyUnit* UnitOf(GameObject& body) {
    if (IEnemyUnit* u = PartOf<IEnemyUnit>(&body)) return u;
    return body.GetComponentInParent<IEnemyUnit>();
}

bool StillInside(const Ref<Collider>& r) {
    const Collider* c = r.get();
    return c && c->isActiveAndEnabled() && c->inWorld();
}

}  // namespace

// Numbers start at 1 because 0 stands for no cave in `caveIDs` and `caveID`. The third volume
// found gets 3; one absent from a list of three gets 4.
void CaveVolume::OnCreate() {
    // By place in the scene, not by when each volume wakes: an inactive cave keeps its number.
    const std::vector<CaveVolume*> all = Engine::Instance().FindObjectsOfType<CaveVolume>(true);
    const auto at = std::find(all.begin(), all.end(), this);
    number = at == all.end() ? static_cast<int>(all.size()) + 1 : static_cast<int>(at - all.begin()) + 1;
}

bool CaveVolume::Holds(const GameObject& body) const {
    return std::any_of(inside_.begin(), inside_.end(), [&](const Occupant& o) { return o.body.get() == &body; });
}

void CaveVolume::OnTriggerEnter(Collider& other) {
    // Sensors and wake-up spheres reach far beyond the body that carries them.
    if (other.isTrigger) return;
    GameObject& body = BodyObject(other);
    const Ref<GameObject> key(&body);
    auto occupant = std::find_if(inside_.begin(), inside_.end(), [&](const Occupant& o) { return o.body == key; });
    if (occupant == inside_.end()) {
        inside_.push_back({key, {Ref<Collider>(&other)}});
        Entered(body);
        return;
    }
    const Ref<Collider> c(&other);
    if (std::find(occupant->colliders.begin(), occupant->colliders.end(), c) == occupant->colliders.end())
        occupant->colliders.push_back(c);
}

void CaveVolume::OnTriggerExit(Collider& other) {
    if (other.isTrigger) return;
    GameObject& body = BodyObject(other);
    const Ref<GameObject> key(&body);
    auto occupant = std::find_if(inside_.begin(), inside_.end(), [&](const Occupant& o) { return o.body == key; });
    if (occupant == inside_.end()) return;
    std::erase(occupant->colliders, Ref<Collider>(&other));
    if (!occupant->colliders.empty()) return;
    // `body` refers to the object itself, not to the entry, so it is still usable after the erase.
    inside_.erase(occupant);
    Left(body);
}

// A collider switched off or destroyed inside leaves without an exit event.
void CaveVolume::OnPhysicsStep() {
    // The index moves on only when an entry stays, because an erase shifts the next entry into the
    // same place.
    for (std::size_t i = 0; i < inside_.size();) {
        Occupant& o = inside_[i];
        std::erase_if(o.colliders, [](const Ref<Collider>& c) { return !StillInside(c); });
        if (!o.colliders.empty() && o.body) {
            ++i;
            continue;
        }
        // The handle is copied first, as the erase ends the life of the entry that `o` refers to.
        const Ref<GameObject> body = o.body;
        inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(i));
        if (GameObject* b = body.get(); b && !b->isDestroying()) Left(*b);
    }
}

void CaveVolume::OnDisable() {
    // The list is emptied before the calls to Left, so Holds already answers false while they run.
    const std::vector<Occupant> was = std::move(inside_);
    inside_.clear();
    for (const Occupant& o : was)
        if (GameObject* b = o.body.get(); b && !b->isDestroying()) Left(*b);
}

// The placeholder 0 gives way to real numbers: {0} becomes {2} on entering cave 2, then {2, 3} on
// entering cave 3 as well. An enemy unit has room for one number, so the latest cave wins.
void CaveVolume::Entered(GameObject& body) {
    if (auto* heli = body.GetComponent<Helicopter>()) {
        std::vector<int>& ids = heli->caveIDs;
        std::erase(ids, 0);
        if (std::find(ids.begin(), ids.end(), number) == ids.end()) ids.push_back(number);
        if (GameManager* gm = GameManager::Current(); gm && gm->helicopter.get() == heli) gm->EnterCave();
        return;
    }
    if (IEnemyUnit* unit = UnitOf(body)) unit->SetCaveID(number);
}

// Leaving cave 2 turns {2, 3} into {3} and the game manager hears nothing; leaving cave 3 then
// gives {0}, and ExitCave is called.
void CaveVolume::Left(GameObject& body) {
    if (auto* heli = body.GetComponent<Helicopter>()) {
        std::vector<int>& ids = heli->caveIDs;
        std::erase(ids, number);
        if (ids.empty()) ids.push_back(0);
        // Out of one cave and still in another is still in a cave.
        if (ids == std::vector<int>{0})
            if (GameManager* gm = GameManager::Current(); gm && gm->helicopter.get() == heli) gm->ExitCave();
        return;
    }
    // A unit that drove on into a neighbouring cave keeps that one.
    if (IEnemyUnit* unit = UnitOf(body); unit && unit->CaveID() == number) unit->SetCaveID(0);
}

void CaveVolume::RegisterType(TypeRegistry& types) { types.Add<CaveVolume>("CaveVolume"); }

}  // namespace sky

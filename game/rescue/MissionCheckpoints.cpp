/*
 * Saves the mission at a checkpoint zone and brings it back after a failure. Snapshot stores the
 * position, lets the registered objects save and copies ammunition and health; LoadCheckpoint
 * revives the helicopter at that position and has SavedAmmo put the copies back. ResetObjects
 * relies on the roster built by SaveObjects to tell the level's objects from later arrivals. The
 * state is static and outlives a scene, so Clear has to run between levels.
 */
#include "game/rescue/MissionCheckpoints.h"

#include <algorithm>

#include "core/Engine.h"
#include "game/cargo/Cargo.h"
#include "game/cargo/CargoCollector.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IHeliWeapon.h"
#include "game/mission/IMissionHud.h"
#include "game/mission/IMissionRadar.h"
#include "game/mission/SaveableObject.h"
#include "game/profile/User.h"
#include "game/rescue/RescueParts.h"
#include "game/rescue/SafeZone.h"
#include "game/root/CGame.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace sky {

namespace {
using Mode = Mission::eMissionMode;

// The snapshot's order of the mounts: main, inner wing, outer wing, middle wing.
std::vector<IHeliWeapon*> WeaponsInSnapshotOrder(const Helicopter& h) {
    // The snapshot keeps bare counts without saying whose they are, so saving and restoring must
    // both walk the mounts through this function. Empty references and components that are not
    // weapons take no place in the list.
    std::vector<IHeliWeapon*> out;
    for (const auto* mount : {&h.mainWeapons, &h.wingInnerWeapons, &h.wingOuterWeapons, &h.wingMiddleWeapons})
        for (const Ref<Component>& r : *mount)
            if (auto* w = dynamic_cast<IHeliWeapon*>(r.get())) out.push_back(w);
    return out;
}

CameraManager* FollowCamera(GameManager& gm) {
    // The global camera manager is preferred; if it is unset or of another type, the one on the
    // controller's own object serves.
    if (auto* camera = dynamic_cast<CameraManager*>(CGame::cameraManager.get())) return camera;
    return gm.gameObject().GetComponent<CameraManager>();
}

void PlaceCamera(GameManager& gm, const glm::vec3& at, const glm::vec3& tracked) {
    CameraManager* camera = FollowCamera(gm);
    if (!camera) return;
    GameObject* cam = camera->mCamera ? camera->mCamera.get() : CGame::mainCamera();
    if (cam) cam->SetPosition(at);
    // The tracked point is set before ResetTarget, so the reset already finds the new value.
    camera->tP = tracked;
    camera->ResetTarget();
}

void ShowCargoWithZones(GameObject* cargo, bool on) {
    if (!cargo) return;
    cargo->SetActive(on);
    if (const Cargo* c = cargo->GetComponent<Cargo>())
        for (const Ref<GameObject>& z : c->safeZones)
            if (GameObject* o = z.get()) o->SetActive(on);
}

// The component and its object can be marked for destruction separately, so both are asked.
bool Alive(const SaveableObject* o) { return o && !o->isDestroying() && !o->gameObject().isDestroying(); }
}  // namespace

void MissionCheckpoints::Snapshot(SafeZone& zone) {
    GameManager* gm = rescue::Controller();
    if (!gm) {
        log::Warn("SafeZone {}: no mission controller, nothing is saved", zone.gameObject().name());
        return;
    }
    // Stays zero when the zone has no trigger box; otherwise the first one counts. A zone at (40,
    // 2, 0) with a box centre of (0, 3, 0) gives the checkpoint (40, 6, 0), one unit above the
    // centre.
    glm::vec3 centre(0.0f);
    for (Collider* c : zone.gameObject().GetComponents<Collider>())
        if (c->isTrigger && c->shape == Collider::Shape::Box) {
            centre = c->center;
            break;
        }
    gm->SetCheckpoint(zone.gameObject().position() + centre + glm::vec3(0.0f, 1.0f, 0.0f));
    SaveObjects();
    if (Helicopter* h = gm->helicopter.get()) h->SaveAmmos();
    // The mission's coins move into the wallet and the counter restarts, so the next checkpoint
    // adds only newer ones: with 30 collected now and 12 later, the wallet grows by 30 and then by
    // 12.
    User::coins += gm->CollectedCoins();
    gm->SetCollectedCoins(0);
}

void MissionCheckpoints::SaveObjects() {
    roster_.clear();
    for (const Ref<SaveableObject>& r : SaveableObject::objects())
        if (SaveableObject* o = r.get()) {
            // Marked again by this snapshot only; an earlier one does not count.
            o->_saved = false;
            // Kept by id, and also for objects that end up not saving, so ResetObjects can still
            // recognise them as older than the snapshot.
            roster_.push_back(r.id());
        }
    SaveableObject::SaveObjects();

    GameManager* gm = rescue::Controller();
    SaveableObject::savedammo.clear();
    if (gm) {
        if (const Helicopter* h = gm->helicopter.get())
            for (IHeliWeapon* w : WeaponsInSnapshotOrder(*h)) SaveableObject::savedammo.push_back(w->CurrentAmmo());
        // Health is the controller's, so it is stored even when there is no helicopter to take
        // ammunition from.
        SaveableObject::savedhealth = gm->health;
    }
}

void MissionCheckpoints::ResetObjects() {
    // Without a snapshot the roster is empty, and the walk below would take the level's own
    // objects for newcomers and destroy them.
    if (!SaveableObject::Saved()) return;
    GameManager* gm = rescue::Controller();
    const GameObject* heli = gm && gm->helicopter ? &gm->helicopter->gameObject() : nullptr;
    // A copy, because Reset and Destroy may change the registry while the walk is under way.
    const auto list = SaveableObject::objects();
    for (const Ref<SaveableObject>& r : list) {
        SaveableObject* o = r.get();
        if (!Alive(o)) continue;
        if (o->_saved) {
            o->Reset();
            continue;
        }
        // Not saved but on the roster means the object was there at the snapshot, so it must not
        // be destroyed as a newcomer.
        if (std::find(roster_.begin(), roster_.end(), r.id()) != roster_.end()) {
            log::Warn("ResetObjects: {} did not save at the checkpoint; it is kept as it is", o->gameObject().name());
            continue;
        }
        // The helicopter fitted by a continue brings its own collectors: they stay.
        if (heli && (&o->gameObject() == heli || o->gameObject().IsChildOf(heli))) continue;
        // What is left appeared after the snapshot. Its blip goes first, while the object still
        // exists.
        if (IMissionRadar* radar = rescue::Radar()) radar->Remove(o->gameObject());
        Engine::Instance().Destroy(&o->gameObject());
    }
}

void MissionCheckpoints::SavedAmmo() {
    GameManager* gm = rescue::Controller();
    if (!gm) return;
    if (const Helicopter* h = gm->helicopter.get()) {
        const std::vector<IHeliWeapon*> weapons = WeaponsInSnapshotOrder(*h);
        // Bounded by both lists, as the helicopter may carry other weapons than at the snapshot:
        // with five weapons and three saved counts, the first three are set and the last two keep
        // theirs.
        for (std::size_t i = 0; i < weapons.size() && i < SaveableObject::savedammo.size(); ++i)
            weapons[i]->SetCurrentAmmo(SaveableObject::savedammo[i]);
    }
    gm->RestoreHealth(SaveableObject::savedhealth);
}

void MissionCheckpoints::ShowSavedCargo() {
    // Everything is hidden before the first crate is shown, so a zone it shares with a later crate
    // ends up visible.
    for (const Ref<GameObject>& c : saved_cargos) ShowCargoWithZones(c.get(), false);
    if (!saved_cargos.empty()) ShowCargoWithZones(saved_cargos.front().get(), true);
}

void MissionCheckpoints::LoadCheckpoint(GameManager& gm) {
    gm.BeginCheckpointReload();
    Helicopter* h = gm.helicopter.get();
    if (h) {
        GameObject& o = h->gameObject();
        o.SetActive(true);
        if (GameObject* wreck = h->destroyed.get()) {
            // The wreck goes back under the helicopter with no offset, so it moves along with it
            // until it is needed again.
            wreck->SetActive(false);
            wreck->SetParent(&o, false);
            wreck->SetLocalPosition(glm::vec3(0.0f));
            wreck->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        if (GameObject* model = h->playable.get()) {
            model->SetActive(true);
            model->SetLocalPosition(glm::vec3(0.0f));
            model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        // Only x and y come from the checkpoint; the helicopter keeps its own z. A checkpoint at
        // (40, 6, 2) puts a helicopter with z 0 at (40, 6, 0).
        o.SetPosition({gm.checkPoint.x, gm.checkPoint.y, o.position().z});
        o.SetParent(&gm.gameObject(), true);
        gm.RestoreHealth(h->maxHealth);
        h->SetIsKilled(false);
        if (Rigidbody* body = h->rigidbody()) {
            // Both speeds are cleared before the body sleeps, so the motion of the crash does not
            // carry over.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
            body->Sleep();
        }
        o.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        h->ResetWeapons();
        h->velocity = 0.0f;
        if (gm.mission.Mode == Mode::DeployFastRope && h->Info().Purpose != HelicopterInfo::ePurpose::Attack)
            gm.CreateRopeCollector();
    }
    // Comes after ResetWeapons and the full health given above, so the snapshot's counts and
    // health overwrite what those set.
    SavedAmmo();
    if (h) h->SetExtraAmmo(saved_ExtraAmmo);
    gm.Revive();
    gm.ClearCommands();
    gm.FaceHeading(2.0f);
    if (!GameManager::disableHUD) gm.ShowHud(true);
    if (h) {
        const glm::vec3 at = h->gameObject().position();
        PlaceCamera(gm, at + glm::vec3(0.0f, 5.0f, -5.0f), at);
        if (CameraManager* camera = FollowCamera(gm)) camera->ResetValues();
    }
    gm.InitMusic();
    if (h) h->InitVoices();
    if (IMissionHud* hud = gm.Hud()) hud->CollectAmmoTypes();
    Cargo::Xs.clear();
}

// Unlike LoadCheckpoint, this reads nothing from the snapshot: the helicopter is fitted anew from
// the profile's type and the mission goes on, with nobody counted on board.
void MissionCheckpoints::ContinueGame(GameManager& gm) {
    // A dead helicopter is still of the profile's type; it must not be kept as it lies.
    if (const Helicopter* old = gm.helicopter.get(); old && (old->IsKilled() || !old->gameObject().activeInHierarchy()))
        gm.DiscardHelicopter();
    gm.ChangeHelicopter(User::ActHelicopterType);
    gm.FaceHeading(0.0f);
    gm.Revive();
    gm.ChangeState(eState::inprogress);
    if (!GameManager::disableHUD) gm.ShowHud(true);
    if (Helicopter* h = gm.helicopter.get()) PlaceCamera(gm, h->gameObject().position() + glm::vec3(0.0f, 0.0f, -3.0f), glm::vec3(0.0f));
    gm.InitMusic();
    if (IMissionHud* hud = gm.Hud()) {
        hud->CollectAmmoTypes();
        hud->ShowOnBoard(0);
    }
    gm.ClearOnBoard();
}

bool MissionCheckpoints::GetCheckpointPosition(const GameObject& t, glm::vec3& position) {
    const GameManager* gm = rescue::Controller();
    if (!gm) return false;
    for (const Ref<SafeZone>& z : gm->safeZones) {
        if (!z) continue;
        const glm::vec3 d = z->gameObject().position() - t.position();
        // The squared distance is compared, so the reach is 5 units: an offset of (3, 0, 3) gives
        // 18 and matches, (4, 0, 3) gives 25 and does not. The first match in list order wins, not
        // the nearest, and position is left untouched when none matches.
        if (glm::dot(d, d) < 25.0f) {
            position = z->gameObject().position();
            return true;
        }
    }
    return false;
}

void MissionCheckpoints::CreateRopeSave(const GameObject& t) {
    ropes.clear();
    for (GameObject* child : t.children()) ropes.push_back({Ref<GameObject>(child), child->position(), child->rotation()});
}

void MissionCheckpoints::ResetRopes(GameManager& gm) {
    if (gm.mission.Mode == Mode::DeployFastRope) return;
    const Helicopter* h = gm.helicopter.get();
    const float x = h ? h->gameObject().position().x : 0.0f;
    // The recorded x is replaced by the helicopter's: a part saved at (12, 1, 3) returns to (40,
    // 1, 3) when the helicopter is at x 40. Without a helicopter x becomes 0. Parts destroyed
    // since the recording are skipped.
    for (const RopeSave& r : ropes)
        if (GameObject* part = r._object.get()) part->SetPositionAndRotation({x, r.position.y, r.position.z}, r.rotation);
    // The hook's rope lay on the ground when it was recorded: it is laid out again below the
    // helicopter where it now is.
    if (CargoCollector* hook = CargoCollector::Find()) hook->LayOut();
}

void MissionCheckpoints::Clear() {
    SaveableObject::Init();
    roster_.clear();
    ropes.clear();
    saved_cargos.clear();
    saved_heliCaveIDs.clear();
    SaveableObject::savedammo.clear();
    SaveableObject::savedhealth = 0.0f;
    HasSavedOnCheckpoint = false;
}

}  // namespace sky

/*
 * Seats soldiers who enter its trigger and lets them out again, for the helicopter's cabin, its
 * rope ends and enemy vehicles, which isFriendly and ropeCollector tell apart. OnTriggerEnter
 * gives a soldier the first free slot and Soldier::GrabSlot parents him to it; SafeZone later
 * starts the EmptySlots routine through StartSave. A slot stores only that it is taken, and the
 * occupant is found among the seat's children, so flag and parenting have to change together.
 * isFull and isEmpty sum up the slots for the soldiers and zones that read them.
 */
#include "game/rescue/SoldierCollector.h"

#include <algorithm>

#include "core/Engine.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IMissionHud.h"
#include "game/mission/PartLookup.h"
#include "game/rescue/DisableIfNotVisible.h"
#include "game/rescue/ISoldierCaptor.h"
#include "game/rescue/RescueParts.h"
#include "game/rescue/SafeZone.h"
#include "game/rescue/Soldier.h"
#include "game/root/CGame.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "game/audio/SoundManager.h"

namespace sky {

namespace {
using Mode = Mission::eMissionMode;

void SoldierSafeSound() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoldierSafe();
}

void SoldierOnRopeSound() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoldierOnTheRope();
}

// The seat's collider follows isTaken, while the passenger's own collider is off for as long as he
// sits there.
void SetSeatCollider(slot& s, bool on) {
    if (Collider* c = s.collider.get()) c->SetEnabled(on);
}

void ClearZones(Soldier& soldier) {
    for (const Ref<GameObject>& z : soldier.safeZones)
        if (GameObject* o = z.get())
            if (auto* zone = o->GetComponent<SafeZone>()) zone->ClearHighlighted();
}
}  // namespace

// Can answer nullptr for a slot marked as taken, so callers check both the flag and the result.
Soldier* SoldierCollector::SoldierIn(const slot& s) {
    const GameObject* seat = s.position.get();
    if (!seat) return nullptr;
    for (GameObject* child : seat->children())
        if (auto* soldier = child->GetComponent<Soldier>()) return soldier;
    return nullptr;
}

int SoldierCollector::TakenSlots() const {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const slot& s) { return s.isTaken; }));
}

// A collector without any slots counts as full.
bool SoldierCollector::AllTaken() const {
    return std::all_of(slots.begin(), slots.end(), [](const slot& s) { return s.isTaken; });
}

void SoldierCollector::ShowSignal(bool on) {
    if (GameObject* s = signal.get()) s->SetActive(on);
}

void SoldierCollector::SetUnloadCamera(bool on) {
    auto* camera = dynamic_cast<CameraManager*>(CGame::cameraManager.get());
    if (!camera)
        if (GameManager* gm = rescue::Controller()) camera = gm->gameObject().GetComponent<CameraManager>();
    if (camera) camera->SetUnloadCargoMode(on);
}

void SoldierCollector::OnStart() {
    if (isFriendly) {
        const GameManager* gm = rescue::Controller();
        // Without a controller the mode falls back to Test, which enters neither branch below, so
        // gm is valid wherever it is used.
        const Mode mode = gm ? gm->mission.Mode : Mode::Test;
        auto showFittings = [this](bool on) {
            for (std::size_t i = 0; i < carrierMesh.size() && i < 2; ++i)
                if (GameObject* o = carrierMesh[i].get()) o->SetActive(on);
        };
        if (mode == Mode::Soldier || mode == Mode::Convoj) {
            if (IMissionHud* hud = gm->Hud()) hud->SetOnBoardMax(SlotCount());
            showFittings(true);
        } else if (mode == Mode::Cargo) {
            showFittings(false);
        }
    }
    isEmpty = true;
    ShowSignal(false);
}

void SoldierCollector::OnTriggerEnter(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    GameObject& o = body ? body->gameObject() : other.gameObject();
    if (!o.CompareTag("Soldier")) return;
    Soldier* soldier = o.GetComponent<Soldier>();
    if (!soldier) return;
    // In the hangar the rope ends lie on the pad among the troops; a refit would take them along.
    if (isFriendly)
        if (const GameManager* gm = rescue::Controller(); gm && gm->State != eState::inprogress) return;

    DisableIfNotVisible* sleeper = nullptr;
    const bool wasAsleep = !soldier->enabled();
    // A sleeping soldier is woken before he is seated; if no seat turns out to be free, OnHidden
    // sends him back to sleep.
    if (wasAsleep)
        if ((sleeper = o.GetComponentInChildren<DisableIfNotVisible>(true))) sleeper->OnVisible();

    // The vehicle has reached a soldier, so its target is cleared even when there is no seat left
    // for him.
    if (!isFriendly)
        if (GameObject* parent = gameObject().parent(); parent && parent->CompareTag("Convoy"))
            if (ISoldierCaptor* captor = PartOf<ISoldierCaptor>(parent)) captor->SetCaptureTarget(nullptr);

    auto seat = std::find_if(slots.begin(), slots.end(), [](const slot& s) { return !s.isTaken; });
    if (seat == slots.end()) {
        if (sleeper) sleeper->OnHidden();
        return;
    }
    if (isFriendly)
        if (GameManager* gm = rescue::Controller()) gm->SoldierOnHeli();

    if (GameObject* t = seat->position.get()) soldier->GrabSlot(seat->isStanding, *t);
    seat->isTaken = true;
    SetSeatCollider(*seat, true);
    if (isFriendly || !isFull) soldier->goToHeli = false;
    // Seats fill in list order, so taking the last one normally means that all are taken. If seat
    // 0 and seat 2 of three are occupied, the newcomer gets seat 1 and isFull is left to the
    // recount in OnFrame.
    if (seat + 1 == slots.end()) isFull = true;
    isEmpty = false;
    ShowSignal(true);

    // The last man on a rope gets the rope sound; other pickups get the ordinary one, except in
    // the base zone, where they are silent.
    if (ropeCollector && isFull) {
        SoldierOnRopeSound();
    } else {
        const GameManager* gm = rescue::Controller();
        if (!gm || !gm->isInBaseZone()) SoldierSafeSound();
    }
}

// Friendly soldiers leave one per second, and each seat is freed as its man steps out, so a
// routine stopped halfway leaves the rest properly seated. Three valid passengers leave at 0, 1
// and 2 s, and the closing lines run at 3 s.
Routine SoldierCollector::EmptySlots(Ref<GameObject> t) {
    int count = 0;
    // By index: the seats stay put, but a wait may see them reset.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].isTaken) continue;
        Soldier* soldier = SoldierIn(slots[i]);
        if (!soldier) continue;
        if (isFriendly) {
            GameObject* zone = t.get();
            // The zone is read again for each seat because it may disappear during a wait.
            // Passengers bound elsewhere stay aboard.
            if (!zone || !soldier->IsValidSafeZone(zone)) continue;
            ++count;
            soldier->BeSaved(*zone);
            if (GameManager* gm = rescue::Controller()) gm->SoldierSaved(soldier->gameObject());
            slots[i].isTaken = false;
            SetSeatCollider(slots[i], false);
            co_await WaitSeconds{1.0f};
        } else {
            // A captor lets every prisoner go when it is destroyed, wherever he was bound.
            ++count;
            soldier->SavedFromConvoy();
        }
    }
    // Recounted from the slots, since some passengers may have stayed.
    isEmpty = TakenSlots() == 0;
    isFull = AllTaken();
    if (count > 0) SoldierSafeSound();
    ShowSignal(false);
    SetUnloadCamera(false);
}

void SoldierCollector::StartSave(GameObject& t) {
    // Camera mode goes on first because the routine turns it off at its end, and a run with nobody
    // to unload has no wait before that.
    SetUnloadCamera(true);
    StartRoutine(EmptySlots(Ref<GameObject>(&t)), "EmptySlots");
}

void SoldierCollector::CancelSave() {
    // A stopped routine never reaches its own closing lines, so the camera has to be switched back
    // here.
    SetUnloadCamera(false);
    StopRoutine("EmptySlots");
}

bool SoldierCollector::containsValidSoldiers(const GameObject& safeZone) const {
    for (const slot& s : slots)
        if (s.isTaken)
            if (const Soldier* soldier = SoldierIn(s); soldier && soldier->IsValidSafeZone(&safeZone)) return true;
    return false;
}

void SoldierCollector::DropSoldiers() {
    for (slot& s : slots) {
        if (!s.isTaken) continue;
        if (Soldier* soldier = SoldierIn(s)) {
            soldier->gameObject().SetParent(nullptr, true);
            // His body is still kinematic from GrabSlot, so the ground snap in Soldier::Update,
            // not gravity, brings him down.
            soldier->UseFastPhysics(true);
            ClearZones(*soldier);
        }
        s.isTaken = false;
        SetSeatCollider(s, false);
    }
    isFull = false;
    isEmpty = true;
}

void SoldierCollector::EjectAll() {
    // Men on a rope are set down as delivered and keep the "Saved" tag; men in the cabin are
    // ejected and can be collected again.
    if (ropeCollector) {
        DropSoldiers();
        return;
    }
    for (slot& s : slots) {
        if (!s.isTaken) continue;
        if (Soldier* soldier = SoldierIn(s)) soldier->Eject();
        s.isTaken = false;
        SetSeatCollider(s, false);
    }
    isFull = false;
    isEmpty = true;
}

void SoldierCollector::OnFrame() {
    // After a Reset in this mode soldiers may have been taken off their seats by their own Reset,
    // so the flags are rebuilt on the next frame from what hangs under each seat. Exactly one
    // child counts as taken.
    if (dirty && rescue::ModeIs(Mode::DeployFastRope)) {
        for (slot& s : slots) s.isTaken = s.position && s.position->children().size() == 1;
        dirty = false;
    }
    if (++frames % 10 != 0) return;
    if (isFriendly) {
        // Fullness is that of the whole helicopter, cargo included, so a collector with a free
        // seat can still be full.
        if (const Helicopter* h = rescue::PlayerHelicopter())
            isFull = h->NumberOfSoldiersAndCargoCarried() == h->NumberOfSoldiersOrCargoCapacity();
    } else {
        isFull = AllTaken();
    }
}

void SoldierCollector::Save() {
    saved_slots.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Copies only the seat, its stance and the taken flag; the collider stays with the live
        // slot, and Reset sets its state from isTaken.
        saved_slots[i] = slot{};
        saved_slots[i].position = slots[i].position;
        saved_slots[i].isStanding = slots[i].isStanding;
        saved_slots[i].isTaken = slots[i].isTaken;
    }
    saved_isFull = isFull;
    saved_isEmpty = isEmpty;
}

void SoldierCollector::Reset() {
    // An unload cut short by the crash must not go on after the reload.
    StopRoutine("EmptySlots");
    dirty = true;
    // Bounded by both lists, so a Reset before the first Save leaves the slots as they are.
    for (std::size_t i = 0; i < slots.size() && i < saved_slots.size(); ++i) {
        slots[i].position = saved_slots[i].position;
        slots[i].isStanding = saved_slots[i].isStanding;
        slots[i].isTaken = saved_slots[i].isTaken;
        SetSeatCollider(slots[i], slots[i].isTaken);
    }
    isFull = saved_isFull;
    isEmpty = saved_isEmpty;
    ShowSignal(!isEmpty);
}

}  // namespace sky

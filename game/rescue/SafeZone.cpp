/*
 * Turns the presence of the helicopter, a rope end or a crate in the trigger into unloading,
 * delivery and the checkpoint screen. The work is done from OnTriggerStay, which repeats while
 * something is inside, so calledSave, touched and the crate's tag keep one-time steps from running
 * again. Unloading itself belongs to SoldierCollector: the zone starts it once the helicopter is
 * low enough and cancels it when the helicopter leaves. Highlighting is counted, because several
 * soldiers or crates may be bound for the same zone.
 */
#include "game/rescue/SafeZone.h"

#include "core/Engine.h"
#include "game/cargo/Cargo.h"
#include "game/cargo/CargoCollector.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IHeliWeapon.h"
#include "game/mission/IMissionHud.h"
#include "game/mission/IMissionRadar.h"
#include "game/mission/PartLookup.h"
#include "game/profile/User.h"
#include "game/rescue/AwakeTrigger.h"
#include "game/rescue/ICheckpointScreen.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/RescueParts.h"
#include "game/rescue/SoldierCollector.h"
#include "game/root/CGame.h"
#include "physics/Collider.h"
#include "physics/FixedJoint.h"
#include "render/scene/ParticleSystem.h"

namespace sky {

namespace {
using Mode = Mission::eMissionMode;

// A popup layer that is absent or does not implement the interface gives nullptr, so callers test
// the result.
ICheckpointScreen* CheckpointScreen() { return dynamic_cast<ICheckpointScreen*>(CGame::popupLayer.get()); }

SoldierCollector* CollectorOn(const Ref<GameObject>& o) { return o ? o->GetComponent<SoldierCollector>() : nullptr; }

// The helicopter's wake-up volumes reach far beyond it; they are not the helicopter arriving.
bool IsWakeUpVolume(const Collider& c) { return c.isTrigger && c.gameObject().GetComponent<AwakeTrigger>(); }

bool UnloadsSoldiers(Mode m) {
    return m == Mode::Soldier || m == Mode::Convoj || m == Mode::Deploy || m == Mode::DeployFastRope || m == Mode::Test;
}
}  // namespace

void SafeZone::OnStart() {
    calledSave = false;
    allowCheckpoint = isCheckpoint;
    // A checkpoint is on the radar from the start and returns before the smoke search, so ps and
    // checkpointSmokes stay empty and highlighting it only changes its radar mark.
    if (isCheckpoint) {
        if (IMissionRadar* radar = rescue::Radar()) radar->Add(gameObject(), eRelation::eR_Neutral);
        return;
    }
    // The first particle system found under the children becomes the zone's smoke. It is stopped
    // and hidden until SetHighlighted needs it.
    for (GameObject* child : gameObject().children())
        if (ParticleSystem* p = child->GetComponentInChildren<ParticleSystem>(true)) {
            ps = Ref<ParticleSystem>(p);
            checkpointSmokes = Ref<GameObject>(&p->gameObject());
            p->Stop();
            p->gameObject().SetActive(false);
            break;
        }
}

void SafeZone::SetHighlighted() {
    // One count per passenger or crate bound here. With two soldiers aboard the count is 2;
    // unloading the first leaves 1 and the smoke keeps running, and the second brings it to 0 and
    // stops it.
    ++highLighted;
    if (IMissionRadar* radar = rescue::Radar()) {
        radar->Add(gameObject(), eRelation::eR_Neutral);
        radar->SetHighlighted(gameObject(), true);
    }
    if (GameObject* smoke = checkpointSmokes.get()) {
        smoke->SetActive(true);
        ParticleSystem* p = ps ? ps.get() : smoke->GetComponentInChildren<ParticleSystem>(true);
        if (p) p->Play();
    }
}

void SafeZone::ClearHighlighted() {
    if (highLighted > 0) --highLighted;
    IMissionRadar* radar = rescue::Radar();
    if (highLighted == 0)
        if (GameObject* smoke = checkpointSmokes.get()) {
            ParticleSystem* p = ps ? ps.get() : smoke->GetComponentInChildren<ParticleSystem>(true);
            if (p) p->Stop();
            // A checkpoint keeps the radar entry OnStart gave it; another zone is taken off and
            // comes back with the next SetHighlighted.
            if (!isCheckpoint && radar) radar->Remove(gameObject());
        }
    if (radar) radar->SetHighlighted(gameObject(), highLighted > 0);
}

void SafeZone::OnTriggerStay(Collider& other) {
    if (IsWakeUpVolume(other)) return;
    GameObject* owner = rescue::OwnerOf(other.gameObject());
    if (owner->CompareTag("Player")) {
        StayOfPlayer(*owner);
        return;
    }
    // Crates are judged by the collider's own object, not by its owner as the helicopter is.
    GameObject& crate = other.gameObject();
    if (!crate.CompareTag("SavedCargo")) return;
    if (const Cargo* cargo = crate.GetComponent<Cargo>(); cargo && cargo->IsValidSafeZone(gameObject()))
        DeliverCargo(crate);
}

void SafeZone::StayOfPlayer(GameObject& owner) {
    GameManager* gm = rescue::Controller();
    if (!gm) return;
    // A rope end has no Helicopter component, so hS stays empty until the hull itself is seen in
    // the zone.
    if (!hS) hS = Ref<Helicopter>(owner.GetComponent<Helicopter>());
    bool isHeli = owner.GetComponent<Helicopter>() != nullptr;
    const Helicopter* heli = gm->helicopter.get();

    // Once set, calledSave holds until the helicopter leaves, so a landing starts the unload once
    // instead of on each physics step.
    if (!calledSave) {
        if (UnloadsSoldiers(gm->mission.Mode)) {
            // Who is staying decides, not who came first: a rope end still lets go while the
            // hull hovers in the top of a tall rope zone.
            if (Helicopter* h = isHeli ? hS.get() : nullptr) {
                // Above this height nothing starts and calledSave stays false, so the test repeats
                // until the helicopter has come down.
                if (h->altitude <= 1.4f) {
                    if (SoldierCollector* main = CollectorOn(h->soldierCollector); main && main->gameObject().activeInHierarchy())
                        main->StartSave(gameObject());
                    if (SoldierCollector* rope = CollectorOn(h->ropeSoldierCollector1)) rope->StartSave(gameObject());
                    calledSave = isHeli;
                }
            } else if (heli) {
                // A rope end in the zone: it restarts while its rope still carries soldiers.
                for (const Ref<GameObject>* r : {&heli->ropeSoldierCollector1, &heli->ropeSoldierCollector2})
                    if (SoldierCollector* rope = CollectorOn(*r); rope && !rope->isEmpty) {
                        rope->StartSave(gameObject());
                        // isHeli is false in this branch, so calledSave stays false and the rope
                        // is asked again on the next step, until its collector reports isEmpty.
                        calledSave = isHeli;
                    }
                isHeli = false;
            }
        }
        // Only the helicopter itself says where it is: a rope end hanging into the base zone
        // beside it must not take the landing back.
        if (isHeli) {
            gm->InSafeZone(true, this);
            gm->InBaseZone(gameObject().CompareTag("BaseZone"));
        }
    }

    if (isHeli && gm->State == eState::inprogress) {
        const Helicopter* h = hS.get();
        const SoldierCollector* main = h ? CollectorOn(h->soldierCollector) : nullptr;
        // The screen waits for soldiers who can get out here. A passenger bound for another zone
        // does not hold it back, since containsValidSoldiers then answers false.
        const bool nothingToUnload = !h || !main || !main->gameObject().activeInHierarchy() || main->isEmpty ||
                                     !main->containsValidSoldiers(gameObject());
        if (nothingToUnload && !gm->IsTutorialMission() && gm->landed() && allowCheckpoint) {
            // Coming home with the mission completed sets gamestartend instead of opening the
            // screen, and while the flag is set later steps skip the screen too. OnTriggerExit
            // clears it.
            if (gameObject().name() == "safeZone" && gm->IsMissionCompleted() && !User::gamestartend) {
                User::gamestartend = true;
            } else if (!User::gamestartend) {
                if (ICheckpointScreen* screen = CheckpointScreen()) screen->ShowCheckpointGUI(*this);
            }
        }
    }

    if (isCheckpoint && !touched) {
        gm->CheckpointTouched();
        touched = true;
    }
}

void SafeZone::DeliverCargo(GameObject& crate) {
    const Cargo* cargo = crate.GetComponent<Cargo>();
    // The new tag comes first: OnTriggerStay accepts only "SavedCargo", so the same crate cannot
    // be counted again on the next step.
    crate.SetTag("Saved");
    if (CargoCollector* hook = CargoCollector::Find()) hook->SetFree();
    if (FixedJoint* joint = crate.GetComponent<FixedJoint>()) Engine::Instance().Destroy(joint);
    if (GameManager* gm = rescue::Controller()) gm->CargoSaved();
    FixObject(crate);
    // The crate may have been allowed in several zones, so each gives up one highlight count, not
    // just the one that received it. ClearHighlighted stops at zero.
    if (cargo)
        for (const Ref<GameObject>& z : cargo->safeZones)
            if (GameObject* o = z.get())
                if (auto* zone = o->GetComponent<SafeZone>()) zone->ClearHighlighted();
    if (IMissionRadar* radar = rescue::Radar()) radar->SetHighlighted(crate, false);
}

void SafeZone::OnTriggerExit(Collider& other) {
    if (IsWakeUpVolume(other)) return;
    // The next stay looks the helicopter up again, so dropping the reference is harmless even when
    // only a rope end has left.
    hS.reset();
    GameManager* gm = rescue::Controller();
    GameObject* owner = rescue::OwnerOf(other.gameObject());
    if (owner->CompareTag("Player") && owner->GetComponent<Helicopter>()) {
        // Only the hull's departure ends the visit: it restores the checkpoint offer, stops the
        // unload with the remaining soldiers still seated, and clears calledSave so that the next
        // landing can start again.
        allowCheckpoint = isCheckpoint;
        if (const Helicopter* h = rescue::PlayerHelicopter())
            if (SoldierCollector* main = CollectorOn(h->soldierCollector)) main->CancelSave();
        calledSave = false;
        if (gm) {
            gm->InSafeZone(false, this);
            gm->InBaseZone(false);
        }
        if (ICheckpointScreen* screen = CheckpointScreen()) screen->CloseCheckpointGUI(false);
    }
    if (!(gm && gm->IsTutorialMission()) && User::gamestartend) User::gamestartend = false;
}

void SafeZone::SaveState() { MissionCheckpoints::Snapshot(*this); }

void SafeZone::AddHealth() {
    GameManager* gm = rescue::Controller();
    if (Helicopter* h = rescue::PlayerHelicopter(); h && gm) h->AddHealth(gm->maxHealth, eDeathType::none);
}

void SafeZone::AddAmmo() {
    // The weapons are loaded before RefreshAmmo and the HUD run, so both work from the refilled
    // state. Components that are not an IHeliWeapon are skipped, and without a helicopter only the
    // controller's extra ammo is reset.
    GameManager* gm = rescue::Controller();
    if (gm) gm->ResetExtraAmmo();
    Helicopter* h = rescue::PlayerHelicopter();
    if (!h) return;
    h->SetExtraAmmo(1.0f);
    for (Component* c : h->AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c)) w->LoadWeapon();
    h->RefreshAmmo();
    if (IMissionHud* hud = gm ? gm->Hud() : nullptr) hud->CollectAmmoTypes();
}

// Does nothing here; a derived zone can override it to act on a crate once its joint is being
// removed and the delivery has been counted.
void SafeZone::FixObject(GameObject&) {}

}  // namespace sky

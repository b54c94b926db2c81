/*
 * Runs the helicopter frame by frame: speed, height, effects, damage and loss. OnFrame refreshes
 * velocity and altitude, which the crash test reads; the ground contact handler also uses
 * velocity. Health lives in GameManager, so damage is sent there, and health at or below zero
 * leads to KillHeli. A rocket hit is only noted in the trigger handler, and OnPhysicsStep turns it
 * into a push. The weapon methods walk AllWeapons and skip components that are not an IHeliWeapon.
 * Scene index 0 counts as passive, without ground damage or smoke updates.
 */
#include "game/helicopter/Helicopter.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Time.h"
#include "game/cargo/CargoCollector.h"
#include "game/mission/GameManager.h"
#include "game/mission/IAmmo.h"
#include "game/mission/IHeliWeapon.h"
#include "game/mission/PartLookup.h"
#include "game/rescue/SoldierCollector.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/Contact.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/scene/ParticleSystem.h"
#include "audio/AudioSource.h"
#include "audio/EventInstance.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"

namespace sky {
namespace {

// The Moonpod has no row in the table.
const HelicopterInfo& MissingEntry(HelicopterInfo::eType type) {
    // Static storage, because Info hands out a reference that must outlive the call.
    static const HelicopterInfo moonpod(HelicopterInfo::eType::Moonpod, "Moonpod", 0, 0.0f, 0.0f, 0);
    static const HelicopterInfo other(HelicopterInfo::eType::None, "", 0, 0.0f, 0.0f, 0);
    return type == HelicopterInfo::eType::Moonpod ? moonpod : other;
}

}  // namespace

// Caches the table row and looks it up again when Type has changed. A failed lookup leaves info_
// null, so the next call tries again.
const HelicopterInfo& Helicopter::Info() const {
    if (!info_ || info_->Type != Type) info_ = GameSettings::GetHelicopterInfo(Type);
    return info_ ? *info_ : MissingEntry(Type);
}

Rigidbody* Helicopter::rigidbody() const { return gameObject().GetComponent<Rigidbody>(); }

void Helicopter::OnCreate() {
    info_ = nullptr;
    lastGearClip = "anim_wheels_out";
    caveIDs = {0};
}

// Runs the scene-dependent setup. levelN must be set before the cabin test below and before
// PassiveScene gives a meaningful answer.
void Helicopter::OnStart() {
    auto deactivate = [](Component* c) {
        if (c) c->gameObject().SetActive(false);
    };
    if (CGame::IsSlowDevice()) {
        deactivate(dust.get());
        deactivate(smoke.get());
        deactivate(treeHit.get());
        if (glass) Engine::Instance().Destroy(glass.get());
    }
    if (Type == HelicopterInfo::eType::Moonpod) deactivate(dust.get());
    levelN = Engine::Instance().activeSceneIndex();
    if (GameObject* cabin = soldierCollector.get()) {
        const GameManager* gm = GameManager::Current();
        const bool fastRope = gm && gm->mission.Mode == Mission::eMissionMode::DeployFastRope;
        // The cabin collector is off in scene 0 and in fast-rope missions, where the two rope
        // collectors carry the soldiers.
        cabin->SetActive(levelN != 0 && !fastRope);
    }
    isKilled_ = false;
    InitVoices();
}

// Velocity comes first because the sound, rotors and crash test below all use it. It is a speed
// without direction, and zero when there is no body.
void Helicopter::OnFrame() {
    Rigidbody* rb = rigidbody();
    velocity = rb ? glm::length(rb->velocity()) : 0.0f;
    if (engineSound_) {
        engineSound_->Set3DPosition(gameObject().position());
        // Speeds of 10 and above give the full value 1; a speed of 4 gives 0.4.
        engineSound_->SetParameter("speed", std::clamp(velocity * 0.1f, 0.0f, 1.0f));
        if (GameObject* cam = CGame::mainCamera())
            engineSound_->SetParameter("Distance",
                                       std::clamp(glm::distance(cam->position(), gameObject().position()), 0.0f, 20.0f));
    }
    if (Type != HelicopterInfo::eType::Moonpod) SpinRotors();
    else UpdateThrusters();

    // Counts as a crash when low, almost still and tilted more than 60 degrees, since the dot
    // product is the cosine of the tilt. ProbeGround runs afterwards, so altitude here is the
    // value from the previous frame.
    if (altitude < 1.0f && velocity <= 0.3f && glm::dot(gameObject().up(), glm::vec3(0, 1, 0)) < 0.5f)
        KillHeli(eDeathType::crash);
    ProbeGround();
}

// The rotors turn in opposite directions at 1000 degrees per second plus 100 per unit of speed. At
// speed 10 and dt 0.02 that is 40 degrees a frame.
void Helicopter::SpinRotors() {
    const float dt = Time::deltaTime();
    auto spin = [](GameObject* rotor, float degrees) {
        if (!rotor) return;
        rotor->SetLocalRotation(rotor->localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
    };
    spin(rotorMain.get(), dt * (velocity * 100.0f + 1000.0f));
    spin(rotorSecondary.get(), dt * (-velocity * 100.0f - 1000.0f));
}

// Sets the particle speed of the thrusters on the side the controller force points to, or of all
// of them when its x is zero. The speed is the part of the force along the helicopter's up axis,
// times 10.
void Helicopter::UpdateThrusters() {
    const GameManager* gm = GameManager::Current();
    if (!gm) return;
    const glm::vec3 cf = gm->ControllerForce();
    const float f = cf.x;
    const float speed = std::abs(glm::dot(gameObject().up(), cf * 10.0f));
    const float x = gameObject().position().x;
    int emitting = 0;
    float largest = 0.0f;
    for (const Ref<ParticleSystem>& r : engineParticles) {
        ParticleSystem* p = r.get();
        if (!p) continue;
        const float dx = p->gameObject().position().x - x;
        const bool onSide = f == 0.0f || (f < 0.0f && dx < 0.0f) || (f > 0.0f && dx > 0.0f);
        if (!onSide) continue;
        p->settings().startSpeed = speed;
        const bool emit = speed > 0.1f;
        if (emit && !p->isEmitting()) p->Play();
        if (!emit && p->isEmitting()) p->Stop();
        if (emit) {
            ++emitting;
            largest = std::max(largest, speed);
        }
    }
    // Three or more emitting thrusters add 0.5, and the strongest adds up to another 0.5. A
    // largest speed of 6 gives 0.3 with two thrusters and 0.8 with three.
    if (engineSound_)
        engineSound_->SetParameter("Thrower",
                                   (emitting < 3 ? 0.0f : 0.5f) + std::clamp(largest / 10.0f, 0.0f, 1.0f) * 0.5f);
}

// Finds the ground with a ray cast from far above, so that a surface over the helicopter is met
// first and reveals a tunnel. Only groundLayer is tested.
void Helicopter::ProbeGround() {
    GameManager* gm = GameManager::Current();
    const glm::vec3 p = gameObject().position();
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    RaycastHit hit;
    bool usable = false;
    if (Physics::Raycast(p + glm::vec3(0.0f, 10000.0f, 0.0f), down, hit, Physics::kInfinity, groundLayer)) {
        if (hit.point.y >= p.y) {
            // A roof is overhead: the ground is what lies under the helicopter itself.
            if (gm) gm->SetInTunnel(true);
            // The second ray overwrites hit, so altitude is measured to the floor and not to the
            // roof. It reaches 300 units down.
            usable = Physics::Raycast(p, down, hit, 300.0f, groundLayer);
        } else {
            if (gm) gm->SetInTunnel(false);
            usable = true;
        }
    }
    ParticleSystem* d = dust.get();
    // Without a ground hit, altitude keeps its last value and the dust stops.
    if (!usable) {
        if (d && d->isEmitting()) d->Stop();
        return;
    }
    altitude = glm::distance(p, hit.point);
    if (!d) return;
    const bool emit = altitude < 8.0f && p.y > -500.0f;
    // The rate thins out with height: 76 at altitude 4 and 2 at altitude 8, where emission ends.
    // The lower bound keeps it from going negative higher up.
    d->settings().rate = std::max(0.0f, 150.0f - 18.5f * altitude);
    if (emit && !d->isEmitting()) d->Play();
    if (!emit && d->isEmitting()) d->Stop();
    d->gameObject().SetPosition(hit.point);
    d->gameObject().SetEulerAngles({270.0f, 0.0f, 0.0f});
}

// Smoke grows with lost health: a life ratio of 0.25 gives size 0.75 and rate 15.
void Helicopter::OnLateFrame() {
    if (PassiveScene()) return;
    const GameManager* gm = GameManager::Current();
    ParticleSystem* s = smoke.get();
    if (!gm || !s) return;
    const float damage = 1.0f - gm->LifeRatio();
    s->settings().startSize = damage;
    s->settings().rate = damage * 20.0f;
}

// A kinematic body is skipped before the rocket flag is read, so a pending hit waits until physics
// drives the body again.
void Helicopter::OnPhysicsStep() {
    Rigidbody* rb = rigidbody();
    if (!rb || rb->isKinematic) return;
    rb->AddRelativeForce({0.0f, 0.5f * liftForce, 0.0f});
    if (hit_by_rocket) {
        // hitForce points from the rocket to the helicopter, so the push acts one unit from the
        // body's position on the rocket's side. Scaling by mass gives heavy and light helicopters
        // the same linear kick, and clearing the flag limits it to one step.
        rb->AddForceAtPosition(hitForce * rb->mass * 50.0f, rb->position() - hitForce);
        hit_by_rocket = false;
    }
}

// Handles solid contacts by tag. Ground contact costs health and marks a landing, a tank or jeep
// kills outright, and a projectile is deactivated after its hit.
void Helicopter::OnContactEnter(const Contact& contact) {
    GameObject* other = contact.gameObject;
    if (!other) return;
    GameManager* gm = GameManager::Current();
    if (other->CompareTag("Ground")) {
        if (PassiveScene()) return;
        if (gm && velocity > 3.0f) {
            const bool covered = gm->isInCave || gm->isInTunnel;
            // Outside checkpoints the loss grows with the square of the speed. At speed 5 it is 8
            // on a checkpoint, 20 in a cave or tunnel and 40 in the open; speeds up to 3 cost
            // nothing.
            const float loss = oncheckpoint ? 1.6f * velocity : (covered ? 0.8f : 1.6f) * velocity * velocity;
            gm->AddHealth(-loss);
            if (gm->health <= 0.0f) KillHeli(eDeathType::crash);
        }
        isLanded = true;
    } else if (other->CompareTag("Tank")) {
        KillHeli(eDeathType::collideWithTank);
    } else if (other->CompareTag("Jeep")) {
        KillHeli(eDeathType::collideWithJeep);
    } else if (other->CompareTag("Projectile") && contact.collider && !contact.collider->isTrigger) {
        const IAmmo* shot = PartOf<IAmmo>(other);
        const bool rocket = shot && shot->AmmoType() == WeaponInfo::eType::Enemy_Rocket;
        if (!rocket)
            if (SoundManager* sm = SoundManager::Instance())
                sm->PlayOneShot(SoundManager::eSoundType::BulletHit, gameObject().position());
        if (gm && gm->health <= 0.0f) KillHeli(eDeathType::shotDown);
        other->SetActive(false);
        log::Debug("Projectile Hit!");
    }
}

void Helicopter::OnContactExit(const Contact& contact) {
    if (contact.gameObject && contact.gameObject->CompareTag("Ground") && !PassiveScene()) isLanded = false;
}

// Projectile triggers subtract their damage before the health test, so the shot that empties the
// health also brings the helicopter down. The projectile is deactivated last, after its position
// and type have been read.
void Helicopter::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag("Projectile")) {
        GameManager* gm = GameManager::Current();
        const IAmmo* shot = PartOf<IAmmo>(&o);
        if (gm && shot) gm->AddHealth(-shot->Damage());
        if (shot && shot->AmmoType() == WeaponInfo::eType::Enemy_Rocket) {
            hit_by_rocket = true;
            const glm::vec3 d = gameObject().position() - o.position();
            // Normalizing a zero vector would divide by zero, so coinciding positions give no push
            // direction.
            hitForce = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec3(0.0f);
        } else {
            if (SoundManager* sm = SoundManager::Instance())
                sm->PlayOneShot(SoundManager::eSoundType::BulletHit, gameObject().position());
        }
        if (gm && gm->health <= 0.0f) KillHeli(eDeathType::shotDown);
        o.SetActive(false);
    } else if (o.CompareTag("Checkpoint") || o.CompareTag("BaseZone")) {
        log::Debug("Checkpoint Hit!");
        // Softens ground contact: OnContactEnter uses the milder linear loss while this is set.
        oncheckpoint = true;
    }
}

void Helicopter::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("Checkpoint") || other.gameObject().CompareTag("BaseZone")) oncheckpoint = false;
}

void Helicopter::AddHealth(float extraHealth, eDeathType deathType) {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    gm->AddHealth(extraHealth);
    if (gm->health <= 0.0f) KillHeli(deathType);
}

// Ends the mission with the given cause. Nothing happens outside a mission in progress, with
// infinite lives, or when already killed, so several fatal hits in one frame count once.
void Helicopter::KillHeli(eDeathType deathType) {
    GameManager* gm = GameManager::Current();
    if (isKilled_ || !gm || gm->State != eState::inprogress || GameManager::infiniteLives) return;
    const glm::vec3 at = gameObject().position();
    if (GameObject* wreck = destroyed.get()) {
        // Detached first, so that deactivating the helicopter below does not hide the wreck with
        // it.
        wreck->SetParent(nullptr, true);
        wreck->SetActive(true);
    }
    using Mode = Mission::eMissionMode;
    const Mode mode = gm->mission.Mode;
    if ((mode == Mode::Cargo || mode == Mode::Build) && gm->onHeli > 0) {
        // The hook releases its load at the wreck's position, or at the helicopter's when there is
        // no wreck.
        if (CargoCollector* hook = CargoCollector::Find())
            hook->DetachOnDeath(destroyed ? destroyed->position() : at);
    } else if (mode == Mode::DeployFastRope) {
        // Soldiers are ejected before the rope objects and joints are destroyed.
        for (const Ref<GameObject>* r : {&ropeSoldierCollector1, &ropeSoldierCollector2})
            if (SoldierCollector* c = PartOf<SoldierCollector>(*r)) c->EjectAll();
        for (Ref<GameObject>* r : {&ropeSoldier1, &ropeSoldier2})
            if (GameObject* ropeObject = r->get()) Engine::Instance().Destroy(ropeObject);
        for (GameObject* child : gameObject().children())
            if (child->name() == "HeliJoint") Engine::Instance().Destroy(child);
    } else if (SoldierCollector* cabin = PartOf<SoldierCollector>(soldierCollector)) {
        cabin->EjectAll();
    }
    for (Component* w : AllWeapons())
        if (auto* weapon = dynamic_cast<IHeliWeapon*>(w)) weapon->StopFiringSound();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayExplosion(&gameObject(), 5.0f);
    gm->Fail(deathType);
    isKilled_ = true;
    gameObject().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Deactivation comes last, after the steps that still use the helicopter's children and
    // weapons.
    gameObject().SetActive(false);
}

bool Helicopter::HasFullHealth() const {
    const GameManager* gm = GameManager::Current();
    return gm && gm->health >= gm->maxHealth;
}

// Collects the mounts from main to outer wing and drops empty references. The pointers are not
// owned and should not be kept beyond the weapons' lifetime.
std::vector<Component*> Helicopter::AllWeapons() const {
    std::vector<Component*> out;
    for (const auto* mount : {&mainWeapons, &wingInnerWeapons, &wingMiddleWeapons, &wingOuterWeapons})
        for (const Ref<Component>& r : *mount)
            if (Component* c = r.get()) out.push_back(c);
    return out;
}

// True as well when no weapon is mounted.
bool Helicopter::HasFullWeapons() const {
    for (Component* c : AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c); w && w->CurrentAmmo() < w->MaxAmmo()) return false;
    return true;
}

// Adds up taken seats in the cabin and on both ropes, and counts a loaded hook as one.
int Helicopter::NumberOfSoldiersAndCargoCarried() const {
    int n = 0;
    for (const Ref<GameObject>* r : {&soldierCollector, &ropeSoldierCollector1, &ropeSoldierCollector2})
        if (const SoldierCollector* c = PartOf<SoldierCollector>(*r)) n += c->TakenSlots();
    if (const CargoCollector* hook = PartOf<CargoCollector>(cargoCollector); hook && hook->IsTaken()) ++n;
    return n;
}

// The first kind found decides: a cargo hook means 1, then the rope seats together, and the cabin
// only when the ropes have none. Two ropes with 4 seats each give 8 whatever the cabin holds.
int Helicopter::NumberOfSoldiersOrCargoCapacity() const {
    if (PartOf<CargoCollector>(cargoCollector)) return 1;
    int n = 0;
    for (const Ref<GameObject>* r : {&ropeSoldierCollector1, &ropeSoldierCollector2})
        if (const SoldierCollector* c = PartOf<SoldierCollector>(*r)) n += c->SlotCount();
    if (n == 0)
        if (const SoldierCollector* cabin = PartOf<SoldierCollector>(soldierCollector)) n = cabin->SlotCount();
    return n;
}

// Existing totals are zeroed first, because mounts of one type add up: two weapons with a maximum
// of 40 give 80. Types no longer mounted stay in the map at 0.
void Helicopter::RefreshAmmo() {
    for (auto& [type, count] : ammo) count = 0;
    for (Component* c : AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c)) ammo[w->WeaponType()] += w->MaxAmmo();
}

// The factor is stored before the weapons load, so code that asks for ExtraAmmo during loading
// gets the new value.
void Helicopter::SetExtraAmmoAndReload(float value) {
    extraAmmo_ = value;
    for (Component* c : AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c)) w->LoadWeapon();
    RefreshAmmo();
}

// Unlike SetExtraAmmoAndReload, this leaves the weapons unloaded and only renews the totals.
void Helicopter::SetExtraAmmo(float value) {
    extraAmmo_ = value;
    RefreshAmmo();
}

void Helicopter::ResetWeapons() {
    for (Component* c : AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c)) w->ResetWeapon();
}

void Helicopter::SaveAmmos() {
    for (Component* c : AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c)) w->SaveAmmos();
}

void Helicopter::TreeHit() {
    if (ParticleSystem* p = treeHit.get()) p->Play();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoldierCollision();
}

void Helicopter::SetAwakeTriggersEnabled(bool enabled) {
    for (const Ref<GameObject>& t : awakeTriggers)
        if (GameObject* o = t.get()) o->SetActive(enabled);
}

// Starts the engine event once; while engineSound_ is set, a repeated call does not create a
// second one. The helicopter loop is requested on every call.
void Helicopter::InitVoices() {
    if (!engineSound_)
        if (SoundManager* sm = SoundManager::Instance()) {
            using T = HelicopterInfo::eType;
            using S = SoundManager::eSoundType;
            // Types without a case below keep this sound.
            S s = S::Chopper_01;
            switch (Type) {
                case T::Cobra: case T::NH90: case T::WZ10: s = S::Chopper_02; break;
                case T::Stallion: case T::Apache: case T::Halo: s = S::Chopper_03; break;
                case T::Hind: s = S::Chopper_04; break;
                case T::Moonpod: s = S::Chopper_05; break;
                default: break;
            }
            engineSound_ = sm->GetEvent(s);
            if (engineSound_) engineSound_->Start();
            // A new event needs the reverb set at once, as the helicopter may already be in a
            // cave.
            UpdateRotorReverb();
        }
    AudioManager::Instance().PlayOtherSound("Sounds/HelicopterLoopSound", true, false);
}

void Helicopter::UpdateRotorReverb() {
    const GameManager* gm = GameManager::Current();
    if (engineSound_) engineSound_->SetParameter("Reverb", gm && gm->isInCave ? 1.0f : 0.0f);
}

// Can be called repeatedly: the pointer is cleared after release, so the event is released once
// even though OnDisable and OnDestroy both come here. InitVoices can then start a new one.
void Helicopter::DestroyVoices() {
    if (engineSound_) {
        engineSound_->Stop(EventStopMode::Immediate);
        engineSound_->Release();
        engineSound_ = nullptr;
    }
    if (AudioSource* loop = AudioManager::OtherSound()) loop->Stop();
}

void Helicopter::OnDisable() { DestroyVoices(); }

void Helicopter::OnDestroy() { DestroyVoices(); }

}  // namespace sky

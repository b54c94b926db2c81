/*
 * Drives a convoy vehicle along the root convoy's waypoints and settles what its arrival or
 * destruction means for the mission. OnFrame picks a heading and a speed, and OnPhysicsStep turns
 * that speed into forces while goForward is set. Waypoint triggers advance wpIdx until the route
 * ends in Stop, which can fail or complete the mission. Destroy swaps the vehicle for its wreck
 * and reports the loss; Save and Reset carry the state across a restart from a saved point. cM is
 * the route, while myConvoj is the column the vehicle belongs to, and the two may differ.
 */
#include "game/combat/JeepConvoy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/EventInstance.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/CombatParts.h"
#include "game/combat/ConvoyManager.h"
#include "game/combat/EnemyMG.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IAmmo.h"
#include "game/mission/IMissionRadar.h"
#include "game/mission/PartLookup.h"
#include "game/profile/User.h"
#include "game/rescue/SoldierCapturer.h"
#include "game/rescue/SoldierCollector.h"
#include "game/root/Storage.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace sky {

namespace {

bool InProgress(const GameManager* gm) { return gm && gm->State == eState::inprogress; }

// Looked up by absolute path; null when the scene has no such object, and callers check for that.
ConvoyManager* RootConvoy() {
    GameObject* o = Engine::Instance().Find("/ConvoyManager");
    return o ? o->GetComponent<ConvoyManager>() : nullptr;
}

}  // namespace

Rigidbody* JeepConvoy::body() const { return gameObject().GetComponent<Rigidbody>(); }

void JeepConvoy::OnCreate() {
    SaveableObject::OnCreate();
    CombatLayers::Apply();
    ConvoyManager* root = RootConvoy();
    cM = Ref<ConvoyManager>(root);
    // A convoy that lists this vehicle may have claimed it already.
    if (!myConvoj) myConvoj = Ref<ConvoyManager>(root);
    maxLife_ = life;
    lastPos = gameObject().position();
}

void JeepConvoy::SetConvoj(ConvoyManager* c) { myConvoj = Ref<ConvoyManager>(c); }

void JeepConvoy::OnStart() {
    // A repeated start would rewind the route to its first waypoint and fetch a second engine
    // sound.
    if (started_) return;
    started_ = true;
    GameObject& o = gameObject();
    if (randomRotate) o.SetRotation(glm::angleAxis(glm::radians(Random::Range(0.0f, 360.0f)), glm::vec3(0.0f, 1.0f, 0.0f)));
    go = true;
    wpIdx = 0;
    if (const ConvoyManager* c = cM.get(); c && !c->waypoints.empty()) targetTr = c->waypoints[0];
    if (GameObject* w = destroyed.get()) w->SetActive(false);
    if (User::IsSoundEnabled)
        if (SoundManager* sm = SoundManager::Instance()) {
            engineSound_ = sm->GetEvent(SoundManager::eSoundType::Vehicle_Movement_02);
            if (engineSound_) engineSound_->Start();
        }
    AddToRadar();
    const GameManager* gm = GameManager::Current();
    // Seeds the comparison in OnFrame, so a helicopter that is already dead at the start does not
    // count as a fresh loss.
    heliWasAlive_ = gm && gm->isHeliAlive;
}

// Vehicles tagged Player are shown as protected in escort missions and as friendly otherwise;
// every other vehicle is an enemy.
void JeepConvoy::AddToRadar() {
    const GameManager* gm = GameManager::Current();
    IMissionRadar* radar = gm ? gm->Radar() : nullptr;
    if (!radar) return;
    GameObject& o = gameObject();
    if (!o.CompareTag("Player")) radar->Add(o, eRelation::eR_Enemy);
    else radar->Add(o, gm->mission.Mode == Mission::eMissionMode::Escort ? eRelation::eR_Protect : eRelation::eR_Friendly);
}

void JeepConvoy::OnFrame() {
    // Cleared every frame and set again by Drive, so physics stops pushing as soon as the vehicle
    // is stopped, killed or the mission is not in progress.
    goForward = false;
    const GameManager* gm = GameManager::Current();
    const float dt = Time::deltaTime();
    if (go && !isKilled && InProgress(gm)) {
        Drive(dt);
        // The dot product is the cosine of the tilt, so below 0.5 the vehicle leans more than 60
        // degrees and counts as overturned.
        if (life <= 0.0f || glm::dot(gameObject().up(), glm::vec3(0.0f, 1.0f, 0.0f)) < 0.5f) Destroy();
    }
    if (go && !isKilled) UpkeepSound();
    const bool heliAlive = gm && gm->isHeliAlive;
    // Acts on the change from alive to dead, so the cease-fire is ordered once and not on every
    // frame.
    if (heliWasAlive_ && !heliAlive) AttackHeli(false);
    heliWasAlive_ = heliAlive;
    lastPos = gameObject().position();
}

// An active target comes before the route as long as there are free seats; once the collector is
// full, the vehicle returns to its waypoint. With no destination it keeps its heading and still
// drives.
void JeepConvoy::Drive(float dt) {
    GameObject& o = gameObject();
    const SoldierCollector* seats = collector.get();
    GameObject* dest = nullptr;
    if (GameObject* t = target.get(); t && t->activeInHierarchy() && (!seats || !seats->isFull)) dest = t;
    else if (const ConvoyManager* c = cM.get(); c && wpIdx >= 0 && wpIdx < static_cast<int>(c->waypoints.size()))
        dest = c->waypoints[wpIdx].get();
    targetTr = Ref<GameObject>(dest);
    if (dest) {
        glm::vec3 mPos = o.position(), tPos = dest->position();
        // Heights are flattened so the vehicle turns towards its goal without pitching up or down
        // at it.
        mPos.y = tPos.y = 0.0f;
        const glm::quat nR = combat::LookAlong(tPos - mPos, glm::vec3(0.0f, 1.0f, 0.0f), o.rotation());
        // The turn scales with speed, so a vehicle at rest does not spin on the spot: at speed 5
        // and a 0.02 second frame it covers a tenth of the remaining angle.
        o.SetRotation(glm::slerp(o.rotation(), nR, std::clamp(dt * actualSpeed, 0.0f, 1.0f)));
    }
    // Gains 1 unit of speed per second up to maxSpeed.
    actualSpeed = std::max(std::min(actualSpeed + dt, maxSpeed), 0.0f);
    goForward = true;
}

void JeepConvoy::OnPhysicsStep() {
    if (!goForward) return;
    Rigidbody* rb = body();
    // Forces do not move a kinematic body, so there is nothing to do for one.
    if (!rb || rb->isKinematic) return;
    GameObject& o = gameObject();
    const float step = Time::fixedDeltaTime();
    const glm::vec3 v = rb->velocity(), fwd = o.forward(), right = o.right();
    const float f = glm::dot(v, fwd), s = glm::dot(v, right);
    // Counts physics steps in a row without forward motion; one step of progress clears it.
    stuck = f < 0.01f ? stuck + 1 : 0;
    // Pushed from behind on the line through its centre of mass, so the push never tips it.
    rb->AddForceAtPosition(fwd * ((actualSpeed - f) * rb->mass / step), rb->worldCenterOfMass() - fwd);
    // Cancels all sideways velocity within one step, so the vehicle does not drift in turns. The
    // forward push works the same way: 1 unit per second short at mass 1000 and a 0.02 second step
    // takes a force of 50000.
    rb->AddForce(right * (-s * rb->mass / step));
    // A wheel caught on a seam hops the vehicle over it.
    if (stuck > 0) rb->AddForce(glm::vec3(0.0f, 2.0f * rb->mass * glm::length(Physics::gravity()), 0.0f));
}

void JeepConvoy::UpkeepSound() {
    combat::UpkeepEngineSound(engineSound_, SoundManager::eSoundType::Vehicle_Movement_02, gameObject().position(), lastPos);
}

// Clears the pointer after release, so Destroy followed by OnDestroy does not release the event
// twice.
void JeepConvoy::ReleaseSound() {
    if (!engineSound_) return;
    engineSound_->Release();
    engineSound_ = nullptr;
}

void JeepConvoy::OnDestroy() { ReleaseSound(); }

void JeepConvoy::OnTriggerEnter(Collider& other) {
    if (isKilled) return;
    GameObject& o = other.gameObject();
    if (o.CompareTag("Projectile")) {
        // Damage is passed on as a negative change; OnFrame destroys the vehicle once life is at
        // or below zero.
        if (const IAmmo* shot = PartOf<IAmmo>(&o)) AddDamage(-shot->Damage());
        return;
    }
    if (!o.CompareTag("Waypoint")) return;
    const ConvoyManager* mine = myConvoj.get();
    const ConvoyManager* route = cM.get();
    if (!route) return;
    // A convoy with no volumes of its own drives the root route's.
    if (mine && !mine->allWayponts.empty() ? !mine->HasWaypoint(&o) : !route->HasWaypoint(&o)) return;
    // A negative index ends the drive. Otherwise i + 1 is used to index waypoints directly, so it
    // has to be within the route.
    const int i = route->CheckWPIdx(&o);
    if (i < 0) {
        Stop();
        return;
    }
    wpIdx = i + 1;
    targetTr = route->waypoints[wpIdx];
}

void JeepConvoy::Stop() {
    if (!go) return;
    // Cleared before EscortArrived runs, which would otherwise find this very vehicle still
    // moving.
    go = false;
    GameManager* gm = GameManager::Current();
    if (!InProgress(gm)) return;
    // Captives still aboard at the end of the route fail the mission in any mode, so this comes
    // before the mode checks.
    if (const SoldierCollector* seats = collector.get(); seats && !seats->isEmpty) {
        gm->Fail(eDeathType::hostages);
        return;
    }
    const Mission::eMissionMode mode = gm->mission.Mode;
    if (mode == Mission::eMissionMode::AttackSupply) {
        gm->Fail(eDeathType::convoyleft);
    } else if (mode == Mission::eMissionMode::Escort && EscortArrived(*gm)) {
        gm->missionComplete = true;
    }
}

// The escort has arrived once every living vehicle of its column, and of every other escorted
// column, has stopped: a mission may escort its trucks as columns of one.
bool JeepConvoy::EscortArrived(const GameManager& gm) const {
    std::vector<const ConvoyManager*> columns;
    if (const ConvoyManager* mine = myConvoj.get()) columns.push_back(mine);
    // The vehicle's own column may appear a second time here; that merely repeats the check.
    for (const Ref<GameObject>& o : gm.targetConvoys)
        if (const ConvoyManager* c = o ? o->GetComponent<ConvoyManager>() : nullptr) columns.push_back(c);
    for (const ConvoyManager* c : columns)
        for (const Ref<JeepConvoy>& j : c->jeeps)
            if (const JeepConvoy* v = j.get(); v && !v->isKilled && v->go) return false;
    return true;
}

void JeepConvoy::AttackHeli(bool on) {
    // Replaces an order still waiting in its delay, so the latest one wins and a late start cannot
    // undo a stop.
    StopRoutine("Attack");
    StartRoutine(AttackRoutine(on), "Attack");
}

Routine JeepConvoy::AttackRoutine(bool on) {
    // Far from the z = 0 line, beyond 15 units on either side, the order takes effect half a
    // second later.
    if (std::abs(gameObject().position().z) > 15.0f) co_await WaitSeconds{0.5f};
    EnemyMG* mg = enemyMG.get();
    if (!mg) co_return;
    if (on) {
        // Tested after the delay, because the vehicle may have been killed while waiting.
        if (attackStarted || isKilled) co_return;
        const GameManager* gm = GameManager::Current();
        mg->Activate(true);
        mg->SetTarget(gm && gm->helicopter ? &gm->helicopter->gameObject() : nullptr);
        attackStarted = true;
        co_return;
    }
    attackStarted = false;
    mg->Activate(false);
    mg->SetTarget(nullptr);
    co_await WaitSeconds{5.0f};
}

void JeepConvoy::Destroy() {
    if (isKilled) return;
    GameObject& o = gameObject();
    log::Info("{} killed!", o.name());
    if (SoldierCollector* seats = collector.get()) {
        // The next column is asked for first; the captives go free whether or not it comes,
        // or a mission could lose them for good.
        if (ConvoyManager* c = cM.get()) c->SpawnNewConvoy();
        seats->StartRoutine(seats->EmptySlots(Ref<GameObject>(&o)), "EmptySlots");
        seats->gameObject().SetActive(false);
        if (SoldierCapturer* sensor = soldierTrigger.get()) sensor->gameObject().SetActive(false);
    }
    GameObject* wreck = destroyed.get();
    if (o.CompareTag("Player")) {
        log::Info("SPAWN FRIENDLIES");
    } else if (const Storage* storage = Storage::Instance.get(); storage && storage->p_enemy_soldier) {
        const glm::vec3 at = wreck ? wreck->position() : o.position();
        // Two soldiers appear up to 1 unit away on x and z from the wreck, or from the vehicle if
        // it has none.
        for (int i = 0; i < 2; ++i)
            Engine::Instance().templates().Instantiate(
                storage->p_enemy_soldier, at + glm::vec3(Random::Range(-1.0f, 1.0f), 0.0f, Random::Range(-1.0f, 1.0f)),
                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (GameObject* a = alive.get()) a->SetActive(false);
    if (wreck) {
        // The wreck is detached with its world pose kept, because the vehicle itself is
        // deactivated further down and would hide a child.
        wreck->SetParent(nullptr, true);
        wreck->SetActive(true);
    }
    isKilled = true;
    goForward = false;
    ReleaseSound();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayExplosion(&o, 25.0f);
    // The gun loses its target and is switched off directly rather than through AttackHeli, whose
    // routine may wait first.
    if (EnemyMG* mg = enemyMG.get()) {
        mg->SetTarget(nullptr);
        mg->Activate(false);
    }
    attackStarted = false;
    combat::ReleaseFromHelicopter(o);
    o.SetActive(false);
    GameManager* gm = GameManager::Current();
    if (gm)
        if (IMissionRadar* radar = gm->Radar()) radar->Remove(o);
    // The mission hears of the loss last, when the vehicle is already marked killed, inactive and
    // off the radar.
    if (gm) gm->EnemyDestroyedConvoyVehicle(o);
}

// Captures what Reset needs; a field added to one has to be added to the other. SaveModels is
// given isKilled, as Reset later gives the saved flag to RestoreModels.
void JeepConvoy::Save() {
    GameObject& o = gameObject();
    savedActive_ = o.activeSelf();
    savedKilled = isKilled;
    saved_go = go;
    savedTransformPosition = o.position();
    savedTransformRotation = o.rotation();
    combat::SaveModels(*this, o, alive.get(), destroyed.get(), isKilled, savedAliveParent_);
    saved_target = target;
    savedLife = life;
    saved_wpIdx = wpIdx;
    saved_speed = actualSpeed;
}

void JeepConvoy::Reset() {
    GameObject& o = gameObject();
    // Restored first, because the model, seat and radar steps below all depend on it.
    isKilled = savedKilled;
    go = saved_go;
    o.SetPositionAndRotation(savedTransformPosition, savedTransformRotation);
    GameObject* a = alive.get();
    GameObject* w = destroyed.get();
    combat::RestoreModels(o, a, w,
                          {isKilled, savedActive_, savedAliveParent_.get(), savedParent.get(), savedLocalPosition1,
                           savedLocalPosition2, savedLocalRotation1, savedLocalRotation2});
    if (!isKilled) {
        // The seats and the sensor went with the vehicle; they come back with it.
        if (SoldierCollector* seats = collector.get()) seats->gameObject().SetActive(true);
        if (SoldierCapturer* sensor = soldierTrigger.get()) sensor->gameObject().SetActive(true);
    }
    if (Rigidbody* rb = body(); rb && !rb->isKinematic) {
        // Speed from before the reset would otherwise carry the vehicle away from its restored
        // position.
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    life = savedLife;
    wpIdx = saved_wpIdx;
    if (const ConvoyManager* c = cM.get(); c && wpIdx >= 0 && wpIdx < static_cast<int>(c->waypoints.size()))
        targetTr = c->waypoints[wpIdx];
    if (const GameManager* gm = GameManager::Current())
        if (IMissionRadar* radar = gm->Radar()) {
            // Reads the active state after RestoreModels has run, so a vehicle that was dead or
            // inactive at the save leaves the radar and a living one is added again.
            if (isKilled || !o.activeSelf()) radar->Remove(o);
            else AddToRadar();
        }
    target = saved_target;
    actualSpeed = saved_speed;
    // The attack is not restored: the gun is off, and with this flag cleared the next
    // AttackHeli(true) can start it afresh.
    attackStarted = false;
    if (EnemyMG* mg = enemyMG.get()) {
        mg->SetTarget(nullptr);
        mg->Activate(false);
    }
}

void JeepConvoy::RegisterType(TypeRegistry& types) {
    types.Add<JeepConvoy>("JeepConvoy")
        .Field("enemyMG", &JeepConvoy::enemyMG)
        .Field("collector", &JeepConvoy::collector)
        .Field("soldierTrigger", &JeepConvoy::soldierTrigger)
        .Custom("maxSpeed", combat::FloatAtLeast(&JeepConvoy::maxSpeed, 0.0f, true))
        .Custom("life", combat::FloatAtLeast(&JeepConvoy::life, 0.0f, false))
        .Field("randomRotate", &JeepConvoy::randomRotate)
        .Field("alive", &JeepConvoy::alive)
        .Field("destroyed", &JeepConvoy::destroyed)
        .Field("caveID", &JeepConvoy::caveID);
}

}  // namespace sky

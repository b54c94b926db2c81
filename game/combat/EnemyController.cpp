/*
 * Runs one ground enemy from start to wreck and back through checkpoints. Targets are offered
 * through SetTarget and SetShootTarget, where the nearest offer wins; OnFrame then drives, checks
 * for death and keeps the sound going, and OnLateFrame drops stale targets, falls back to the
 * defended town and reopens the contest. The go factor, the two targets and attackStarted are
 * shared by all these steps. Destroy swaps the intact model for the wreck and signs the unit off
 * everywhere, while Save and Reset can undo that.
 */
#include "game/combat/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "audio/EventInstance.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/CombatParts.h"
#include "game/combat/RocketShooter.h"
#include "game/combat/TargetObject.h"
#include "game/combat/TargetOjectContainer.h"
#include "game/helicopter/CameraManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IAmmo.h"
#include "game/mission/IDefendedTargets.h"
#include "game/mission/IMissionRadar.h"
#include "game/mission/PartLookup.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/Storage.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/PhysicsTypes.h"
#include "physics/Rigidbody.h"

namespace sky {

Rigidbody* EnemyController::body() const { return gameObject().GetComponent<Rigidbody>(); }

void EnemyController::OnCreate() {
    SaveableObject::OnCreate();
    CombatLayers::Apply();
    // A stationary unit loses its rigid body, so later code must expect body() to be null.
    if (stationary)
        if (Rigidbody* rb = body()) Engine::Instance().Destroy(rb);
    // Kept so that SetColliderInCave can lift its freeze without losing the original constraints.
    if (Rigidbody* rb = body(); rb && !stationary) constraints_ = rb->constraints;
    collider_ = Ref<Collider>(gameObject().GetComponent<Collider>());
    max_life = life;
    lastpos_ = gameObject().position();
}

void EnemyController::OnStart() {
    if (started_) return;
    started_ = true;
    if (GameObject* w = destroyed.get()) {
        w->SetActive(false);
        // Coins go in before the children are scanned, so that myCoins can find them by tag for
        // Reset.
        combat::PayCoins(coinNum, *w);
        for (GameObject* c : w->children())
            if (c->CompareTag("Coin")) myCoins.emplace_back(c);
        transform_saves = TransformSave::Record(*w);
    }
    AddToRadar(mustBeDestroyed);
    if (HasEngineSound() && User::IsSoundEnabled)
        if (SoundManager* sm = SoundManager::Instance()) {
            engineSound_ = sm->GetEvent(EngineSound());
            if (engineSound_) engineSound_->Start();
        }
    heliWasAlive_ = GameManager::Current() && GameManager::Current()->isHeliAlive;
}

void EnemyController::OnEnable() {
    // Before OnStart has run, joining the radar is left to it; this covers later reactivation.
    if (started_ && GameManager::Current()) AddToRadar(mustBeDestroyed);
}

void EnemyController::OnDisable() {
    if (auto* cam = dynamic_cast<CameraManager*>(CGame::cameraManager.get())) cam->RemoveEnemy(&gameObject());
}

void EnemyController::AddToRadar(bool wanted) {
    if (const GameManager* gm = GameManager::Current())
        if (IMissionRadar* radar = gm->Radar())
            radar->Add(gameObject(), wanted ? eRelation::eR_WantedEnemy : eRelation::eR_Enemy);
}

bool EnemyController::HeliInMyCave() const {
    const GameManager* gm = GameManager::Current();
    const Helicopter* h = gm ? gm->helicopter.get() : nullptr;
    if (!h) return true;
    if (h->caveIDs.empty()) return caveID == 0;
    return std::find(h->caveIDs.begin(), h->caveIDs.end(), caveID) != h->caveIDs.end();
}

static bool IsHelicopter(const GameObject* t) {
    const GameManager* gm = GameManager::Current();
    return t && gm && gm->helicopter && &gm->helicopter->gameObject() == t;
}

bool EnemyController::SetTarget(GameObject* t, float d) {
    if (!t) {
        target.reset();
        return true;
    }
    if (IsHelicopter(t) && !HeliInMyCave()) return false;
    // Only a strictly nearer offer wins: of 40, 25 and 30 in one round, 25 stays. OnLateFrame
    // resets the distance.
    if (d >= lastTargetDistance) return false;
    lastTargetDistance = d;
    target = Ref<GameObject>(t);
    return true;
}

bool EnemyController::SetShootTarget(GameObject* t, float d) {
    if (!fireAllowd) return false;
    // Out of the helicopter's cave any offer becomes a clearing. A null target skips the distance
    // test, so it always gets through once firing is allowed.
    if (!HeliInMyCave()) {
        t = nullptr;
        d = kFar;
    }
    if (t && d >= lastShootTargetDistance) return false;
    lastShootTargetDistance = d;
    shootTarget = Ref<GameObject>(t);
    AimWeapon(t);
    return true;
}

void EnemyController::AttackHeli(bool on) {
    // Far off the play plane the weapon waits half a second; otherwise it acts at once.
    if (std::abs(gameObject().position().z) > 15.0f) {
        // A newer order replaces one still waiting, so the two cannot both take effect.
        StopRoutine("Attack");
        StartRoutine(AttackLater(on), "Attack");
        return;
    }
    AttackNow(on);
}

Routine EnemyController::AttackLater(bool on) {
    co_await WaitSeconds{0.5f};
    AttackNow(on);
}

void EnemyController::AttackNow(bool on) {
    // The unit may have died during the half-second delay.
    if (isKilled) return;
    if (on) {
        // Repeated attack orders must not start a weapon that is already running.
        if (!attackStarted) {
            StartWeapon(true);
            attackStarted = true;
        }
        return;
    }
    attackStarted = false;
    StartWeapon(false);
    go = 0.0f;
}

void EnemyController::SetColliderInCave(bool on) {
    // Called every frame, so only a change of state does any work.
    if (on == colliderOn_) return;
    colliderOn_ = on;
    if (Collider* c = collider_.get()) c->SetEnabled(on);
    Rigidbody* rb = body();
    if (on) {
        if (rb) rb->SetConstraints(constraints_);
        return;
    }
    // With its collider off nothing would hold the body up, so it is put to sleep and frozen in
    // place.
    if (rb) {
        rb->Sleep();
        rb->SetConstraints(FreezeAll);
    }
    target.reset();
    shootTarget.reset();
    AimWeapon(nullptr);
    AttackHeli(false);
    combat::ReleaseFromHelicopter(gameObject());
}

void EnemyController::OnFrame() {
    const GameManager* gm = GameManager::Current();
    SetColliderInCave(HeliInMyCave());
    const bool heliAlive = gm && gm->isHeliAlive;
    // True only on the frame the helicopter is lost, so the weapon is stood down once and not
    // every frame.
    if (heliWasAlive_ && !heliAlive) {
        shootTarget.reset();
        AimWeapon(nullptr);
        AttackHeli(false);
    }
    heliWasAlive_ = heliAlive;
    if (!isKilled) {
        Drive(Time::deltaTime());
        // An up component below 0.1 means tipped by more than about 84 degrees, which counts as
        // death just like lost health. CanBeDestroyed can hold off both.
        if ((life <= 0.0f || glm::dot(gameObject().up(), glm::vec3(0.0f, 1.0f, 0.0f)) < 0.1f) && CanBeDestroyed()) Destroy();
        else UpkeepSound();
    }
    // Updated last, because UpkeepSound compares the position with the one from the previous
    // frame.
    lastpos_ = gameObject().position();
}

void EnemyController::Drive(float dt) {
    const GameManager* gm = GameManager::Current();
    GameObject& o = gameObject();
    GameObject* t = target.get();
    if (go != 0.0f && gm && gm->isHeliAlive && t && !stationary) {
        glm::vec3 mPos = o.position(), tPos = t->position();
        // Heights are dropped so that the unit turns only about the vertical and does not pitch
        // towards a higher or lower target.
        mPos.y = tPos.y = 0.0f;
        const glm::quat nR = combat::LookAlong(tPos - mPos, glm::vec3(0.0f, 1.0f, 0.0f), o.rotation());
        o.SetRotation(glm::slerp(o.rotation(), nR, std::clamp(dt * TurnFactor(), 0.0f, 1.0f)));
        speed += dt;
    } else {
        // Speed is lost twice as fast as it is gained: 3 seconds of gathering are gone in 1.5.
        speed -= 2.0f * dt;
    }
    if (stationary) return;
    speed = std::clamp(speed, 0.0f, kMaxSpeed);
    // The go factor gates the move as well, so setting it to 0 halts the unit even while speed is
    // still running down.
    if (speed > 0.0f && go != 0.0f) o.SetPosition(o.position() + o.forward() * (dt * speed * go));
}

void EnemyController::UpkeepSound() {
    if (HasEngineSound()) combat::UpkeepEngineSound(engineSound_, EngineSound(), gameObject().position(), lastpos_);
}

void EnemyController::OnLateFrame() {
    // A target that was switched off, such as a destroyed one, is let go first, so the town can
    // take its place in this same call.
    if (GameObject* t = target.get(); t && !t->activeInHierarchy()) target.reset();
    if (GameObject* t = target.get()) {
        const glm::vec3 d = t->position() - gameObject().position();
        // Squared distance: within 1 unit the target counts as reached, and the unit stops and
        // ceases fire.
        if (glm::dot(d, d) <= 1.0f) {
            target.reset();
            AttackHeli(false);
            go = 0.0f;
            goingToWaypoint = false;
        }
    } else if (!isKilled) {
        const GameManager* gm = GameManager::Current();
        const auto* defended = gm ? PartOf<IDefendedTargets>(gm->toBeDefended) : nullptr;
        // The nominal distance of 100000 loses to any nearer target accepted this round.
        if (defended && defended->GetHealth() > 0.0f && SetTarget(&gm->toBeDefended->gameObject(), 100000.0f)) {
            AttackHeli(true);
            go = 1.0f;
            goingToWaypoint = false;
        }
    }
    AimAtTown();
    // Reset after the town's bid; done earlier, that bid would no longer be measured against this
    // round's offers.
    lastTargetDistance = kFar;
    lastShootTargetDistance = kFar;
}

// An assault on the town: with the helicopter out of reach, the weapon takes the nearest
// standing building, or the buildings could never fall to anything but stray fire.
void EnemyController::AimAtTown() {
    // A shoot target already has the weapon, so it is left alone.
    if (isKilled || shootTarget || !fireAllowd) return;
    const GameManager* gm = GameManager::Current();
    const Component* c = gm ? gm->toBeDefended.get() : nullptr;
    const auto* town = dynamic_cast<const TargetOjectContainer*>(c);
    // The town counts only while the mission runs and it is the unit's driving target.
    GameObject* t = gm && gm->State == eState::inprogress && town && target.get() == &town->gameObject() ? &town->gameObject() : nullptr;
    TargetObject* building = t ? town->NearestStanding(gameObject().position(), kAssaultRange) : nullptr;
    // The building is not stored in shootTarget, so a later offer is still free to take the
    // weapon. With none in range the aim is cleared.
    AimWeapon(building ? &building->gameObject() : nullptr);
}

void EnemyController::OnTriggerEnter(Collider& other) {
    if (isKilled || !other.gameObject().CompareTag("Projectile")) return;
    if (const IAmmo* shot = PartOf<IAmmo>(&other.gameObject())) AddDamage(-shot->Damage());
}

void EnemyController::Destroy() {
    // Later calls do nothing, so the wreck, the soldiers and the report to the manager come once
    // per death.
    if (isKilled) return;
    BeforeDestruction();
    GameObject& o = gameObject();
    log::Info("{} killed!", o.name());
    if (GameObject* a = alive.get()) a->SetActive(false);
    GameObject* wreck = destroyed.get();
    if (wreck) {
        // Detached because the vehicle is switched off further down, and a wreck still under it
        // would vanish too.
        wreck->SetParent(nullptr, true);
        wreck->SetActive(true);
    }
    isKilled = true;
    if (o.CompareTag("Player")) {
        log::Info("SPAWN FRIENDLIES");
    } else if (const Storage* storage = Storage::Instance.get(); storage && storage->p_enemy_soldier && wreck) {
        for (int i = 0; i < 2; ++i)
            Engine::Instance().templates().Instantiate(
                storage->p_enemy_soldier, wreck->position() + glm::vec3(Random::Range(-1.0f, 1.0f), 0.0f, Random::Range(-1.0f, 1.0f)),
                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (engineSound_) {
        engineSound_->Release();
        engineSound_ = nullptr;
    }
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayExplosion(&o, ExplosionSize());
    target.reset();
    AimWeapon(nullptr);
    // Called directly because AttackNow returns at once when isKilled is set.
    StartWeapon(false);
    attackStarted = false;
    shootTarget.reset();
    combat::ReleaseFromHelicopter(o);
    // Switching off also runs OnDisable, which takes the unit off the follow camera's list.
    o.SetActive(false);
    GameManager* gm = GameManager::Current();
    if (gm)
        if (IMissionRadar* radar = gm->Radar()) radar->Remove(o);
    // Told last, when the unit is already marked killed, switched off and off the radar.
    if (gm) gm->EnemyDestroyed(*this);
}

// Clears orders and targets but not life or isKilled, which Reset restores itself.
void EnemyController::ReInit() {
    go = 0.0f;
    goingToWaypoint = false;
    target.reset();
    shootTarget.reset();
    if (RocketShooter* r = gameObject().GetComponentInChildren<RocketShooter>(true)) r->ResetWeapon();
}

void EnemyController::Save() {
    GameObject& o = gameObject();
    savedActive_ = o.activeSelf();
    savedKilled = isKilled;
    savedTransformPosition = o.position();
    savedTransformRotation = o.rotation();
    // Must see the current isKilled, since it decides which parent is noted for the wreck.
    combat::SaveModels(*this, o, alive.get(), destroyed.get(), isKilled, savedAliveParent_);
    savedLife = life;
}

void EnemyController::Reset() {
    GameObject& o = gameObject();
    // Restored first, because the model, coin and radar steps below all branch on it.
    isKilled = savedKilled;
    o.SetPositionAndRotation(savedTransformPosition, savedTransformRotation);
    GameObject* a = alive.get();
    GameObject* w = destroyed.get();
    // The values fill ModelPoses by position, intact model before wreck in each pair; swapping two
    // of the same type would still compile.
    combat::RestoreModels(o, a, w,
                          {isKilled, savedActive_, savedAliveParent_.get(), savedParent.get(), savedLocalPosition1,
                           savedLocalPosition2, savedLocalRotation1, savedLocalRotation2});
    // A vehicle that lives again gets its coins back into the wreck, wherever they went. One that
    // stays a wreck keeps them as they are.
    if (w && !isKilled)
        for (const Ref<GameObject>& c : myCoins)
            if (GameObject* coin = c.get()) {
                coin->SetParent(w, false);
                coin->SetLocalPosition(glm::vec3(0.0f));
                coin->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                coin->SetActive(true);
            }
    TransformSave::Restore(transform_saves);
    // Cleared so that motion from before the reset does not push the unit off its restored place.
    if (Rigidbody* rb = body()) {
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (!isKilled && o.activeSelf()) AttackHeli(false);
    life = savedLife;
    if (const GameManager* gm = GameManager::Current())
        if (IMissionRadar* radar = gm->Radar()) {
            // A unit that is dead or switched off at the checkpoint must not stay on the radar.
            if (isKilled || !o.activeSelf()) radar->Remove(o);
            else radar->Add(o, eRelation::eR_Enemy);
        }
    ReInit();
    AimWeapon(nullptr);
}

}  // namespace sky

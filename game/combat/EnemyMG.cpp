/*
 * Aims a gun at its target, launches shells from a pool and keeps a looping shot sound in step
 * with the mission and the pause. Activate switches firing on or off, and OnFrame then does the
 * turning, the timing of Shoot and the care of the sound. attacking holds whether the gun is meant
 * to fire, while activated is cleared by a pause, so that the two together tell OnFrame when to
 * start again. OnStart has to run before the first frame, since it turns the rate into a period.
 */
#include "game/combat/EnemyMG.h"
#include "game/combat/CombatParts.h"

#include <algorithm>

#include "audio/EventInstance.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/combat/HeliWeapon.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "log/Log.h"

namespace sky {

void EnemyMG::OnStart() {
    EnemyWeapon::OnStart();
    // The flag keeps a second start from inverting the value again: 2 shots per second becomes 0.5
    // seconds, and another pass would make it 2 seconds.
    if (!periodSet_) {
        rateOfFire = 1.0f / rateOfFire;
        periodSet_ = true;
    }
    timer = Time::time();
    firstShot = true;
    startRot = gameObject().localRotation();
    if (GameObject* m = muzzleMesh.get()) m->SetActive(false);
}

void EnemyMG::Activate(bool on) {
    activated = true;
    isActive = on;
    if (on) {
        attacking = true;
        // Restarting the clock makes the gun wait a full period after being switched on, and also
        // after a pause.
        timer = Time::time();
        if (!shotSound_)
            if (SoundManager* sm = SoundManager::Instance()) shotSound_ = sm->GetEvent(SoundManager::eSoundType::Enemy_Shot);
        if (shotSound_) {
            if (User::IsSoundEnabled) {
                shotSound_->Start();
                const GameManager* gm = GameManager::Current();
                shotSound_->SetParameter("Reverb", gm && gm->isInCave ? 1.0f : 0.0f);
            } else {
                shotSound_->Stop(EventStopMode::AllowFadeOut);
            }
        }
    } else {
        attacking = false;
        if (shotSound_) shotSound_->Stop(EventStopMode::Immediate);
    }
}

void EnemyMG::OnFrame() {
    GameObject& o = gameObject();
    const GameManager* gm = GameManager::Current();
    const float dt = Time::deltaTime();
    GameObject* t = target.get();
    if (isActive && gm && gm->isHeliAlive && t) {
        // The turn rate grows by 1 per second from 2 up to 20, so the aim tightens the longer the
        // gun has a target. At rate 2 and a frame of 0.02 seconds it covers 0.04 of the remaining
        // turn.
        rotSpeed = std::clamp(rotSpeed + dt, 2.0f, 20.0f);
        if (Time::time() > timer + rateOfFire) Shoot();
        const glm::quat look = combat::LookAlong(t->position() - o.position(), glm::vec3(0.0f, 1.0f, 0.0f), o.rotation());
        o.SetRotation(glm::slerp(o.rotation(), look, std::clamp(dt * rotSpeed, 0.0f, 1.0f)));
        glm::vec3 e = o.localEulerAngles();
        // The pitch is limited after the turn, in local angles, so the limits hold relative to the
        // mount even if the target lies beyond them.
        e.x = HeliWeapon::ClampAngle(e.x, kMinPitch, kMaxPitch);
        o.SetLocalEulerAngles(e);
    } else {
        rotSpeed = 2.0f;
        o.SetLocalRotation(glm::slerp(o.localRotation(), startRot, std::clamp(dt * 10.0f, 0.0f, 1.0f)));
    }
    if (shotSound_) {
        shotSound_->Set3DPosition(o.position());
        if (CGame::mainCamera()) shotSound_->SetParameter("Distance", combat::CameraDistance(o.position()));
        // The event is given back once the mission is over or gone; a later Activate(true) fetches
        // a new one.
        if (!gm || gm->State == eState::failed || gm->State == eState::success) {
            ReleaseSound();
            log::Debug("enemyMG audio_shot stopped {}", o.name());
        }
    }
    // A paused game silences the gun; it takes up firing again after.
    if (Time::timeScale() == 0.0f) {
        if (shotSound_) shotSound_->Stop(EventStopMode::AllowFadeOut);
        // Clearing activated while attacking stays set is what lets the branch below restart the
        // gun when time runs again.
        activated = false;
    } else if (attacking && !activated) {
        Activate(true);
    }
}

// The first call after the start spends itself on a delay. With a period of 0.5 seconds, a gun
// switched on at 0 gets here just after 0.5, sets the timer to about 1.0 and launches its first
// shell just after 1.5.
void EnemyMG::Shoot() {
    if (firstShot) {
        firstShot = false;
        timer = Time::time() + kFirstShotDelay;
        return;
    }
    GameObject* pool = ammoBox.get();
    // The timer is left alone when the pool is empty, so the gun tries again on the next frame.
    if (!pool || pool->children().empty()) return;
    GameObject* shot = pool->children().front();
    shot->SetLocalEulerAngles({Random::Range(-fireCone, fireCone), Random::Range(-fireCone, fireCone), 0.0f});
    shot->SetActive(true);
    ++shots;
    timer = Time::time();
    StartRoutine(combat::FlashMuzzle(muzzleMesh, kMuzzleFlashTime), "MuzzleFlash");
}


void EnemyMG::ReleaseSound() {
    if (!shotSound_) return;
    shotSound_->Stop(EventStopMode::Immediate);
    shotSound_->Release();
    // A null pointer tells Activate to fetch a new event and keeps a second release from touching
    // this one.
    shotSound_ = nullptr;
}

// The gun can go off in the middle of a flash, so the muzzle mesh is hidden here as well.
void EnemyMG::OnDisable() {
    ReleaseSound();
    if (GameObject* m = muzzleMesh.get()) m->SetActive(false);
}

void EnemyMG::RegisterType(TypeRegistry& types) {
    auto type = types.Add<EnemyMG>("EnemyMG");
    // rateOfFire is read here as shots per second, before OnStart inverts it.
    AddFields(type)
        .Custom("rateOfFire", combat::FloatAtLeast(&EnemyMG::rateOfFire, 0.0f, false))
        .Custom("fireCone", combat::FloatAtLeast(&EnemyMG::fireCone, 0.0f, true))
        .Field("ammoBox", &EnemyMG::ammoBox)
        .Field("muzzleMesh", &EnemyMG::muzzleMesh);
}

}  // namespace sky

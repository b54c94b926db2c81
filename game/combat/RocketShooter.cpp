/*
 * Turns a launcher towards its target and fires rockets from a pool. OnFrame aims the base and the
 * holder and, once a period has passed, starts the Launch routine. Launch checks the line of sight
 * with a ray, shows the aiming line, waits, and then activates a rocket. The timer and isShooting
 * are shared between them: the timer spaces the attempts, and isShooting keeps a second launch
 * from starting during the wait.
 */
#include "game/combat/RocketShooter.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Layers.h"
#include "core/Time.h"
#include "game/combat/Ammo.h"
#include "game/combat/CombatParts.h"
#include "game/combat/HeliWeapon.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "render/scene/LineRenderer.h"

namespace sky {

void RocketShooter::OnStart() {
    EnemyWeapon::OnStart();
    timer = Time::time();
    if (GameObject* h = rocketHolder.get()) line_ = Ref<LineRenderer>(h->GetComponent<LineRenderer>());
    ShowLine(false);
    isShooting = false;
}

void RocketShooter::ShowLine(bool on, float length) {
    LineRenderer* l = line_.get();
    if (!l) return;
    l->SetEnabled(on);
    if (!on) return;
    const GameObject& h = l->gameObject();
    // The points below are world positions, so the line must not apply its own transform to them.
    l->useWorldSpace = true;
    l->SetPositionCount(2);
    l->SetPosition(0, h.position());
    l->SetPosition(1, h.position() + h.forward() * length);
}

bool RocketShooter::AimingLineShown() const { return line_ && line_->enabled(); }

void RocketShooter::Activate(bool on) {
    isActive = on;
    if (on) {
        // Restarts the period, so the first attempt comes a full rateOfFire after activation.
        timer = Time::time();
    } else {
        ShowLine(false);
    }
}

void RocketShooter::ResetWeapon() {
    isShooting = false;
    timer = Time::time();
}

void RocketShooter::OnFrame() {
    const GameManager* gm = GameManager::Current();
    GameObject* t = target.get();
    const bool heliAlive = gm && gm->isHeliAlive;
    if (isActive && heliAlive && t) {
        if (Time::time() > timer + rateOfFire && !isShooting) StartRoutine(Launch(), "Launch");
        GameObject& base = gameObject();
        glm::vec3 from = base.position(), to = t->position();
        // Height is dropped so that the base only turns sideways; the holder does the tilting.
        from.y = to.y = 0.0f;
        const glm::quat flat = combat::LookAlong(to - from, glm::vec3(0.0f, 1.0f, 0.0f), base.rotation());
        // Covers a share of the remaining turn each frame: at speed 5 and a frame of 0.02 s that
        // is a tenth. The clamp keeps a long frame from turning past the target.
        base.SetRotation(glm::slerp(base.rotation(), flat, std::clamp(Time::deltaTime() * rotationSpeed, 0.0f, 1.0f)));
        base.SetLocalEulerAngles({0.0f, base.localEulerAngles().y, 0.0f});
        if (GameObject* holder = rocketHolder.get()) {
            holder->SetRotation(combat::LookAlong(t->position() - holder->position(), glm::vec3(0.0f, 1.0f, 0.0f), holder->rotation()));
            // Pitch is held between 300 and 360 degrees, the same as -60 to 0. Yaw and roll are
            // zeroed because the base already supplies the heading.
            holder->SetLocalEulerAngles({HeliWeapon::ClampAngle(holder->localEulerAngles().x, 300.0f, 360.0f), 0.0f, 0.0f});
        }
        // Redraws the line each frame, since the holder keeps turning while the shot is being
        // prepared.
        if (isShooting && AimingLineShown()) ShowLine(true, aimLength_);
    }
    if (!heliAlive) ShowLine(false);
}

Routine RocketShooter::Launch() {
    if (isShooting) co_return;
    if (layer == 0) {
        const GameManager* gm = GameManager::Current();
        const Helicopter* h = gm ? gm->helicopter.get() : nullptr;
        // The mask is built once, while it is still 0. Ground is part of it so that terrain in
        // between stops the ray before it reaches the target.
        layer = (h ? h->groundLayer : (1u << 9)) | (1u << Layers::FromName("Player"));
    }
    isShooting = true;
    ShowLine(true);
    GameObject* holder = rocketHolder.get();
    GameObject* pool = ammoBox.get();
    RaycastHit hit;
    // The helicopter, or the building an assault aims at.
    const bool seen = holder && Physics::Raycast(holder->position(), holder->forward(), hit, kRayLength, layer) && hit.collider &&
                      (combat::BodyOf(*hit.collider).CompareTag("Player") || &combat::BodyOf(*hit.collider) == target.get());
    if (!seen) {
        // Ground in the way: try again a second sooner than a full period.
        timer = Time::time() - 1.0;
        ShowLine(false);
        isShooting = false;
        co_return;
    }
    if (!pool || pool->children().empty()) {
        isShooting = false;
        co_return;
    }
    nextRocket = Ref<GameObject>(pool->children().front());
    // The line ends on the helicopter it found.
    aimLength_ = hit.distance;
    ShowLine(true, aimLength_);
    co_await WaitSeconds{kAimTime};
    if (GameManager* gm = GameManager::Current()) gm->PlayAlarmSound();
    // The rocket is looked up again after the wait, as it may be gone by then. Its target is set
    // before it is activated, and only for a launcher with targetLocked.
    if (GameObject* rocket = nextRocket.get()) {
        if (targetLocked && target)
            if (Ammo* a = rocket->GetComponent<Ammo>()) a->SetTarget(target.get());
        rocket->SetActive(true);
        ++launches;
    }
    ShowLine(false);
    timer = Time::time();
    isShooting = false;
}

void RocketShooter::OnDisable() {
    // While isShooting is set no launch can start, so it is cleared here along with the line.
    isShooting = false;
    timer = Time::time();
    ShowLine(false);
}

void RocketShooter::RegisterType(TypeRegistry& types) {
    auto type = types.Add<RocketShooter>("RocketShooter");
    AddFields(type)
        .Field("rocketHolder", &RocketShooter::rocketHolder)
        .Field("ammoBox", &RocketShooter::ammoBox)
        .Field("targetLocked", &RocketShooter::targetLocked)
        .Custom("rotationSpeed", combat::FloatAtLeast(&RocketShooter::rotationSpeed, 0.0f, true))
        .Custom("rateOfFire", combat::FloatAtLeast(&RocketShooter::rateOfFire, 0.0f, false));
}

}  // namespace sky

/*
 * Turns and lifts the helicopter preview while the pointer holds it. A press makes the body
 * kinematic, which is the state OnFrame needs before it moves anything; a release hands the body
 * back to physics. A drag only records a target heading and its distance, and the next OnFrame
 * uses that distance once and clears it.
 */
#include "game/helicopter/HeliRotator.h"

#include <algorithm>
#include <cmath>

#include "core/Euler.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "input/Input.h"
#include "physics/Rigidbody.h"

namespace sky {
namespace {

// Takes the shorter way round: from 350 to 10, d is -340, becomes 20, and t = 0.5 gives 360. The
// result is not wrapped back into 0 to 360.
float LerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return a + d * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

Rigidbody* HeliRotator::body() const {
    const GameManager* gm = GameManager::Current();
    if (gm && gm->helicopter) return gm->helicopter->rigidbody();
    return gameObject().GetComponent<Rigidbody>();
}

void HeliRotator::OnPointerDown() {
    Rigidbody* rb = body();
    if (!rb) return;
    rb->SetKinematic(true);
    startPosition_ = rb->gameObject().position();
    startRotation_ = rb->gameObject().rotation();
    targetEuler_ = EulerFromQuat(startRotation_);
}

void HeliRotator::OnPointerDrag(glm::vec2 delta) {
    const Rigidbody* rb = body();
    if (!rb) return;
    t_ = 0.0f;
    dragX_ = delta.x;
    targetEuler_ = EulerFromQuat(rb->gameObject().rotation());
    targetEuler_.y -= delta.x * RotateSpeed;
}

void HeliRotator::OnPointerUp() {
    if (Rigidbody* rb = body()) rb->SetKinematic(false);
}

void HeliRotator::OnFrame() {
    Input::SetMultiTouchEnabled(false);
    const GameManager* gm = GameManager::Current();
    Rigidbody* rb = body();
    const float moved = dragX_;
    dragX_ = 0.0f;
    if (!rb || !rb->isKinematic || (gm && gm->State == eState::inprogress)) return;
    GameObject& heli = rb->gameObject();
    const float dt = Time::deltaTime();
    glm::vec3 p = heli.position();
    // Rises one unit per second until 0.1 above the height at the press, and not beyond a height
    // of 1.1.
    if (p.y < startPosition_.y + 0.1f && p.y < 1.1f) {
        p.y += dt;
        heli.SetPosition(p);
    }
    // Since a drag resets t_, a step covers the fraction dt of the remaining turn: 80 degrees at
    // dt 0.02 turns 1.6.
    if (std::abs(moved) >= 1.0f) {
        t_ = std::clamp(t_ + dt, 0.0f, 1.0f);
        const glm::vec3 e = EulerFromQuat(heli.rotation());
        heli.SetRotation(QuatFromEuler(
            {LerpAngle(e.x, targetEuler_.x, t_), LerpAngle(e.y, targetEuler_.y, t_), LerpAngle(e.z, targetEuler_.z, t_)}));
    }
}

}  // namespace sky

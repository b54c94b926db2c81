/*
 * Turns player input and wind into forces on the helicopter's rigid body. ReadCommands sets the
 * steering and lift commands xF and yF, ReadHeading picks the heading goalX, and UpdateWind moves
 * the wind speed. ApplyForces consumes these in the physics step and works out yForce, the lift
 * available at the current height, which the next ReadCommands uses. The body itself moves in the
 * plane z = 0 and only rolls, while the heading is shown by turning the playable model.
 */
#include "game/mission/FlightModel.h"

#include <algorithm>
#include <cmath>

#include "core/Euler.h"
#include "core/Random.h"
#include "core/Time.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/mission/IThunder.h"
#include "game/mission/ITutorialInput.h"
#include "game/mission/PartLookup.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/Util.h"
#include "input/Input.h"
#include "log/Log.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace sky {

// The touches that fly: a finger pressed on a screen control (the pause button) does not.
std::vector<const Touch*> FlightModel::FlyingTouches() {
    // The list holds addresses and not copies, so use it at once and do not store it.
    std::vector<const Touch*> out;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (const Touch& t = Input::GetTouch(i); !t.claimed) out.push_back(&t);
    return out;
}
namespace {

constexpr float kDegToRad = 0.017453292f;

// Zero counts as positive, so the result is never 0.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

struct Keys {
    KeyCode leftCtrl = KeyCode::FromName("Left Ctrl");
    KeyCode rightCtrl = KeyCode::FromName("Right Ctrl");
    KeyCode leftShift = KeyCode::FromName("Left Shift");
    KeyCode rightShift = KeyCode::FromName("Right Shift");
    KeyCode leftAlt = KeyCode::FromName("Left Alt");
    KeyCode space = KeyCode::FromName("Space");
};
const Keys& keys() {
    // Built on the first call, so the key names are looked up once.
    static const Keys k;
    return k;
}

}  // namespace

Rigidbody* FlightModel::body() const { return gm_.helicopter ? gm_.helicopter->rigidbody() : nullptr; }
GameObject* FlightModel::playable() const { return gm_.helicopter ? gm_.helicopter->playable.get() : nullptr; }

// Copies the values, so a later change on the helicopter has no effect until this is called again.
void FlightModel::TakeParameters(const Helicopter& heli) {
    liftForce = heli.liftForce;
    torqueForce = heli.torqueForce;
    proTorqueForce = heli.proTorqueForce;
    maxRot = heli.maxRot;
    maxDeTorque = heli.maxDeTorque;
}

void FlightModel::ScheduleFirstWind() { windTime = Time::time() + Random::Range(3.0f, 5.0f); }

// Judges by command and speed alone, not by height. Near the ground an up command gives yF = 1.5,
// above the limit of 1, so the helicopter stops counting as landed before it has moved.
bool FlightModel::landed() const {
    const Rigidbody* rb = body();
    const float speed = rb ? glm::length(rb->velocity()) : 0.0f;
    return yF <= 1.0f && xF == 0.0f && speed < 0.1f;
}

float FlightModel::Height() const {
    const Rigidbody* rb = body();
    // The physics position is preferred; the game object's serves while the body is not in the
    // world.
    if (rb && rb->inWorld()) return rb->position().y;
    return gm_.helicopter ? gm_.helicopter->gameObject().position().y : 0.0f;
}

float FlightModel::Roll() const {
    if (!gm_.helicopter) return 0.0f;
    return Util::AngleDiffFromZero(EulerFromQuat(gm_.helicopter->gameObject().localRotation()).z);
}

void FlightModel::ReadCommands() {
    enum class Cmd { none, left, right, up, keep };
    Cmd cmd = Cmd::none;
    const auto* tutorial = CGame::Instance ? PartOf<ITutorialInput>(CGame::Instance->p_Tutorial) : nullptr;
    if (tutorial && !tutorial->IsInputEnabled()) {
        cmd = Cmd::none;
    } else if (deviceID == 2 || deviceID == 1) {
        bool l = false, r = false;
        if (deviceID == 2) {
            l = ControlManager::GetButton(ControlManager::eControlButton::LEFT, true);
            r = ControlManager::GetButton(ControlManager::eControlButton::RIGHT, true);
        } else if (gm_.control == cMode::Hold) {
            // Hold mode steers for as long as a key is down, the other mode only in the frame of
            // the press.
            l = Input::GetKey(keys().leftCtrl);
            r = Input::GetKey(keys().rightCtrl);
        } else {
            l = Input::GetKeyDown(keys().leftCtrl);
            r = Input::GetKeyDown(keys().rightCtrl);
        }
        cmd = l && r ? Cmd::up : l ? Cmd::left : r ? Cmd::right : Cmd::none;
    } else {
        const float half = Input::screenWidth() * 0.5f;
        const std::vector<const Touch*> touches = FlyingTouches();
        const std::size_t n = touches.size();
        if (n == 1) {
            cmd = touches[0]->position.x <= half ? Cmd::left : Cmd::right;
        } else if (n >= 2) {
            // Only the first two flying touches count; further fingers are ignored.
            const bool a = touches[0]->position.x <= half;
            const bool b = touches[1]->position.x <= half;
            // Two fingers on one half are ambiguous: the last command stands.
            cmd = a != b ? Cmd::up : Cmd::keep;
        }
    }
    // xF is positive to the left: ApplyForces uses it directly as torque about z and negated as
    // sideways force. One side alone still lifts with yForce, and both together with one and a
    // half times that.
    switch (cmd) {
        case Cmd::none: xF = 0.0f; yF = 0.0f; break;
        case Cmd::left: xF = 1.0f; yF = yForce; break;
        case Cmd::right: xF = -1.0f; yF = yForce; break;
        case Cmd::up: xF = 0.0f; yF = 1.5f * yForce; break;
        case Cmd::keep: break;
    }
}

// Picks a heading from the longest drag. Each finger adds to the axis along which it is moving
// now, and the longer axis decides once it passes an eighth of the screen width: at 1920 pixels,
// 300 to the right selects heading 3 and 200 selects nothing.
void FlightModel::ReadHeading() {
    const float rememberedGoal = goalX;
    const float rememberedX = X;
    const float width = static_cast<float>(Input::screenWidth());
    const float c = 0.125f * width;
    float e = 0.0f, d = 0.0f;
    std::map<int, int> present;
    for (const Touch* touch : FlyingTouches()) {
        const Touch& t = *touch;
        const int halfNow = t.position.x <= width * 0.5f ? 0 : 1;
        if (t.phase == TouchPhase::Began || !touchHalf_.count(t.fingerId)) {
            touchHalf_[t.fingerId] = halfNow;
            (halfNow == 0 ? firstTouchLeft : firstTouchRight) = glm::vec3(t.position, 0.0f);
        }
        // Measured from where this finger's own half started, even after it crossed the middle.
        const int half = touchHalf_[t.fingerId];
        present[t.fingerId] = half;
        const glm::vec3& start = half == 0 ? firstTouchLeft : firstTouchRight;
        if (std::abs(t.deltaPosition.x) > std::abs(t.deltaPosition.y)) {
            const float cand = t.position.x - start.x;
            if (std::abs(cand) > std::abs(e)) e = cand;
        } else {
            const float cand = t.position.y - start.y;
            if (std::abs(cand) > std::abs(d)) d = cand;
        }
    }
    // Drops the fingers that were lifted, so an id used again starts with a new half and start
    // point.
    touchHalf_ = std::move(present);
    if (std::abs(e) > std::abs(d)) {
        if (e > c) ChooseHeading(3);
        else if (e < -c) ChooseHeading(1);
    } else {
        if (d > c) ChooseHeading(0);
        else if (d < -c) ChooseHeading(2);
    }
    // Keys are read after the drag, so they override it, and among several released together the
    // last one tested wins.
    if (Input::GetKeyUp(keys().rightShift)) ChooseHeading(3);
    if (Input::GetKeyUp(keys().leftShift)) ChooseHeading(1);
    if (Input::GetKeyUp(keys().leftAlt)) ChooseHeading(2);
    if (Input::GetKeyUp(keys().space)) ChooseHeading(0);

    // A validDirection of 0 or more permits that heading alone. X has to be restored along with
    // goalX, because ChooseHeading may have moved it by a full circle.
    if (validDirection > -1.0f && goalX != validDirection) {
        goalX = rememberedGoal;
        X = rememberedX;
    }
    directionChanged = goalX != rememberedGoal;
}

// Headings are quarter turns on a circle of four, so X and X + 4 look the same. X is shifted by 4
// where that shortens the turn: going from 0 to 3, X becomes 4 and the model turns one step
// instead of three.
void FlightModel::ChooseHeading(int heading) {
    goalX = static_cast<float>(heading);
    switch (heading) {
        case 3: if (X < 1.0f) X += 4.0f; break;
        case 1: if (X > 3.0f) X -= 4.0f; break;
        case 0: if (X > 2.0f) X -= 4.0f; break;
        default: break;
    }
    // Half the distance to go; ApplyHeadingTurn starts to brake inside it.
    turningHalf = std::abs(goalX - X) * 0.5f;
}

void FlightModel::UpdateWind() {
    const double now = Time::time();
    if (now > windTime) changeWind = true;
    if (changeWind) {
        const float r = Random::Range(100.0f, 200.0f);
        // The sign flips at each change, so the wind is driven to one side and then back to the
        // other.
        windAcceleration = windAcceleration > 0.0f ? -r : r;
        windTime = now + Random::Range(gm_.minWindChangeTime, gm_.maxWindChangeTime);
        log::Debug("windAcceleration: {}", windAcceleration);
        changeWind = false;
    }
    const float dt = Time::deltaTime();
    windSpeed = std::clamp(windSpeed + windAcceleration * dt * gm_.WindTurnSpeed, -gm_.maxWindSpeed, gm_.maxWindSpeed);
    // Gives a yaw of 0 for wind of zero or more and -180 for negative wind.
    const float goalYaw = Sign(windSpeed) * 90.0f - 90.0f;
    // The share of the remaining angle turned in this call: 0.02 s at an acceleration of 150 gives
    // 0.03. The upper limit of 1 keeps a long frame from swinging a flag past its goal.
    const float t = std::clamp(dt * std::abs(windAcceleration) * 0.01f, 0.0f, 1.0f);
    for (const Ref<GameObject>& holder : gm_.flagPos) {
        GameObject* o = holder.get();
        if (!o) continue;
        glm::vec3 e = o->localEulerAngles();
        // Adding 720 keeps the value positive, because fmod keeps the sign of its input: goal 0
        // and yaw 350 give 370, so 10.
        const float diff = Util::AngleDiffFromZero(std::fmod(goalYaw - e.y + 720.0f, 360.0f));
        e.y += diff * t;
        o->SetLocalEulerAngles(e);
    }
    if (IThunder* th = gm_.Thunder()) {
        const float h = Height();
        // The assignment inside the call records the new state, so SetRain runs only when the
        // height changes sides of zero.
        if (raining_ && h < 0.0f) th->SetRain(raining_ = false);
        else if (!raining_ && h > 0.0f) th->SetRain(raining_ = true);
    }
}

// Turns the body back against its roll. The torque grows in a straight line up to maxDeTorque at
// maxRot, so a roll of 10 with maxRot 40 gives a quarter of it; a maxRot of 0 gives the full
// torque and avoids the division.
void FlightModel::SelfLevel(float roll) {
    if (Rigidbody* rb = body()) {
        const float t = maxRot != 0.0f ? std::abs(roll) / maxRot : 1.0f;
        rb->AddTorque(glm::vec3(0.0f, 0.0f, -1.0f) * (Sign(roll) * Lerp(0.0f, maxDeTorque, t)));
    }
}

void FlightModel::AttitudeForces(float roll) {
    Rigidbody* rb = body();
    if (!rb) return;
    const float s = maxRot != 0.0f ? std::clamp(roll / maxRot, -1.0f, 1.0f) : 0.0f;
    // Tilting drives the helicopter sideways: at half of maxRot the push is sin 45°, about 0.71 of
    // liftForce.
    rb->AddForce({-liftForce * std::sin(s * 90.0f * kDegToRad), 0.0f, 0.0f});
    // The upward part of the body's own up axis: 1 when upright, 0 on its side and negative upside
    // down, where the lift below pushes downwards.
    const float u = (rb->rotation() * glm::vec3(0.0f, 1.0f, 0.0f)).y;
    rb->AddForce({0.0f, u * yF * 6.0f * liftForce, 0.0f});
    const glm::vec3 v = rb->velocity();
    Ydrag = v.y * (rb->drag - 1.0f);
    rb->AddForce({0.0f, Ydrag * rb->mass, 0.0f});
    // Brakes sideways only while the player steers against the motion. The commanded direction is
    // -xF, so xF = 1 while flying right meets the condition.
    if (xF != 0.0f && -Sign(xF) != Sign(v.x)) rb->AddForce({v.x * (rb->drag - 1.0f) * rb->mass, 0.0f, 0.0f});
}

void FlightModel::ApplyHeadingTurn() {
    const Rigidbody* rb = body();
    const float vx = rb ? rb->velocity().x : 0.0f;
    // Turns the model once per take-off to face the way it flies, heading 3 for positive x and 1
    // for negative; clearing takeOff keeps it from overriding the player afterwards.
    if (takeOff && autoTurn && std::abs(vx) > 1.0f) {
        goalX = Sign(vx) + 2.0f;
        if (goalX - X > 2.0f) X += 4.0f;
        turningHalf = std::abs(goalX - X) * 0.5f;
        takeOff = false;
    }
    const float diff = goalX - X;
    if (diff != 0.0f) {
        turningSpeed += Sign(diff) * turningAcc * DT;
        // diff - turningDelta is how much the remaining distance changed since the last step, so
        // this works against the turning speed over the second half of the turn.
        if (std::abs(diff) < turningHalf) turningSpeed += turningDamp * (diff - turningDelta);
        X += turningSpeed * DT;
        // Heading 2 is the model's zero rotation; 3 gives -90 degrees and 1 gives 90.
        if (GameObject* p = playable()) p->SetLocalRotation(glm::angleAxis((X - 2.0f) * -90.0f * kDegToRad, glm::vec3(0, 1, 0)));
    }
    // Stored last, because the braking above needs the value from the step before.
    turningDelta = diff;
}

void FlightModel::ApplyForces() {
    // Set before anything else, since ApplyHeadingTurn uses DT too.
    DT = Time::fixedDeltaTime();
    Rigidbody* rb = body();
    if (!rb || !rb->inWorld()) return;
    const bool inprogress = gm_.State == eState::inprogress;
    Helicopter* helicopter = gm_.helicopter.get();
    const bool alive = gm_.isHeliAlive && helicopter && !helicopter->IsKilled();
    const bool pro = User::ControlDifficulty == eControl::pro;
    const bool amateur = User::ControlDifficulty == eControl::amateur;
    const float roll = Roll();
    const float h = Height();

    if (inprogress && alive) {
        rb->AddTorque({0.0f, 0.0f, xF * (pro ? proTorqueForce : torqueForce)});
        const bool levelling = yF < 1.1f * yForce;  // one side or nothing pressed
        if (!pro && levelling) SelfLevel(roll);
        rb->AddForce({-xF * liftForce, yF * liftForce, 0.0f});
        if (gm_.isInTunnel && amateur && levelling) {
            // Under a roof the climb is kept level so the rotor does not hit the ceiling.
            rb->AddForce({-xF * liftForce, 2.0f * yF * liftForce, 0.0f});
            // SelfLevel has already run once above, so the levelling torque is doubled here.
            SelfLevel(roll);
        } else {
            AttitudeForces(roll);
        }
    }
    // Storm wind grows with height and has no force at or below zero: a speed of 3 at height 20
    // pushes with 60.
    if (inprogress && gm_.IsStormScene()) rb->AddForce({windSpeed * std::max(h, 0.0f), 0.0f, 0.0f});
    if (inprogress) {
        // The added 5 keeps the divisor below away from zero.
        elevation = std::max(h, 0.0f) + 5.0f;
        altitude = (helicopter ? helicopter->altitude : 0.0f) + 5.0f;
        const float f = 15.0f / elevation;
        // Full lift up to height 10, where 15 / 15 is 1, then a fall with the square: at height
        // 25, 15 / 30 gives 0.25.
        yForce = std::clamp(f * f, 0.0f, 1.0f);
        if (!landed()) ApplyHeadingTurn();

        const glm::quat q = rb->rotation();
        const glm::vec3 e = EulerFromQuat(q);
        const glm::vec3 inertia = rb->GetInertiaTensor();
        const float yaw = Util::AngleDiffFromZero(e.y);
        const float pitch = Util::AngleDiffFromZero(e.x);
        // Both torques turn the body back to zero yaw and pitch, scaled by its inertia. Pitch is
        // also divided by the step time, which at 0.02 s makes it fifty times as strong.
        rb->AddTorque(q * glm::vec3(0, 1, 0) * (-yaw * kDegToRad * inertia.y));
        if (DT > 0.0f) rb->AddTorque(q * glm::vec3(1, 0, 0) * (-pitch * kDegToRad * inertia.x / DT));
        const glm::vec3 p = rb->position();
        if (p.z != 0.0f) rb->MovePosition({p.x, p.y, 0.0f});
    }
    // alive already requires a helicopter, so the pointer can be used here.
    if (gm_.State == eState::failed && alive && !helicopter->isLanded) {
        SelfLevel(roll);
        // Cancels the gravity this body feels, so it hangs where the mission failed.
        rb->AddForce({0.0f, (failedHeight - h - Physics::gravity().y * rb->gravityScale) * rb->mass, 0.0f});
    }
}

}  // namespace sky

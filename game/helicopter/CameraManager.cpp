/*
 * Moves the main camera once per late frame according to the game manager's state. Before the
 * start it adopts the camera's own pose, during play CameraUpdate works out a goal and eases `Pos`
 * toward it, and after the end the camera drifts to a fixed offset from the helicopter. `hV` is
 * refreshed before CameraUpdate, which uses it both for the framing and to keep pace. Targets and
 * enemies reported from outside are only stored here.
 */
#include "game/helicopter/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Time.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/root/CGame.h"
#include "physics/Rigidbody.h"
#include "render/scene/Camera.h"

namespace sky {
namespace {

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// A point almost on top of the camera has no usable direction, so the rotation stays as it was
// instead of normalising a near-zero vector.
void LookFromTo(GameObject& cam, const glm::vec3& at) {
    const glm::vec3 d = at - cam.position();
    if (glm::length(d) < 1e-6f) return;
    cam.SetRotation(glm::quatLookAtLH(glm::normalize(d), glm::vec3(0.0f, 1.0f, 0.0f)));
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

Rigidbody* CameraManager::body() const { return heli ? heli->GetComponent<Rigidbody>() : nullptr; }

void CameraManager::OnCreate() {
    mCamera = Ref<GameObject>(CGame::mainCamera());
    // The tutorial's first view is its first goal; elsewhere the camera glides from the scene's pose.
    INIT = Engine::Instance().activeSceneIndex() != static_cast<int>(eApplicationLevel::tutorial);
}

// Without a helicopter both handles are cleared, and OnLateFrame tries again once the game manager
// has one.
void CameraManager::SetHelicopterParams() {
    const GameManager* gm = GameManager::Current();
    if (!gm) gm = gameObject().GetComponent<GameManager>();
    const Helicopter* h = gm ? gm->helicopter.get() : nullptr;
    heli = h ? Ref<GameObject>(&h->gameObject()) : Ref<GameObject>();
    heliPlayable = h ? h->playable : Ref<GameObject>();
    if (Rigidbody* rb = body()) {
        rb->SetInterpolate(true);
        hV = rb->velocity();
    }
}

// Goals and current values are set alike so the spring has no old distance to make up. The -1
// matches neither direction 1 nor 3, so the next slow, low moment applies the goal direction
// afresh.
void CameraManager::ResetValues() {
    if (GameObject* cam = mCamera.get()) Pos = goalPos = cam->position();
    if (GameObject* h = heli.get()) LookAt = goalLookAt = h->position();
    last_helidir = -1.0f;
}

// A held target gives way only to a nearer soldier, and only if it isn't a soldier itself. With a
// crate held at 30, a soldier at 20 replaces it, but another crate at 20 does not.
void CameraManager::SetTarget(GameObject* t) {
    if (!t || t->CompareTag("Saved") || t->CompareTag("SavedCargo") || t->CompareTag("Flare")) return;
    const GameObject* h = heli.get();
    if (GameObject* current = target.get()) {
        if (!h || HorizontalDistance(t->position(), h->position()) >= HorizontalDistance(current->position(), h->position()))
            return;
        if (t->CompareTag("Soldier") && !current->CompareTag("Soldier")) target = Ref<GameObject>(t);
        return;
    }
    target = Ref<GameObject>(t);
}

void CameraManager::AddEnemy(GameObject* t) {
    if (!t) return;
    // Handles whose objects are gone are dropped here, so the list does not grow with units that
    // were replaced.
    std::erase_if(enemies_, [](const Ref<GameObject>& e) { return !e; });
    if (std::none_of(enemies_.begin(), enemies_.end(), [t](const Ref<GameObject>& e) { return e.get() == t; }))
        enemies_.emplace_back(t);
}

void CameraManager::RemoveEnemy(GameObject* t) {
    std::erase_if(enemies_, [t](const Ref<GameObject>& e) { return !e || e.get() == t; });
}

void CameraManager::OnLateFrame() {
    DT = Time::deltaTime();
    GameObject* cam = mCamera.get();
    if (!cam) cam = (mCamera = Ref<GameObject>(CGame::mainCamera())).get();
    const GameManager* gm = GameManager::Current();
    if (!gm) gm = gameObject().GetComponent<GameManager>();
    if (!cam || !gm) return;
    if (!heli && gm->helicopter) SetHelicopterParams();
    switch (gm->State) {
        case eState::waitToStart:
            // Holding `Pos` at the camera's pose lets the follow view start from there without a
            // jump.
            Pos = goalPos = cam->position();
            break;
        case eState::inprogress:
            if (!heli) return;
            if (const Rigidbody* rb = body()) hV = rb->velocity();
            CameraUpdate();
            break;
        case eState::failed: case eState::success: {
            const GameObject* h = heli.get();
            if (!h) return;
            const glm::vec3 hp = h->position();
            const glm::vec3 goal = hp + glm::vec3(0.0f, 1.0f, -5.0f);
            // Each frame covers a share DT of the remaining way, 2% at 0.02 s. The clamp keeps a
            // very long frame from overshooting the goal.
            cam->SetPosition(cam->position() + (goal - cam->position()) * std::clamp(DT, 0.0f, 1.0f));
            LookAt += (hp - LookAt) * DT * SPEED;
            LookFromTo(*cam, LookAt);
            break;
        }
    }
    if (gm->State == eState::waitToStart) return;
    const Camera* lens = cam->GetComponent<Camera>();
    if (GameObject* h = heli.get(); lens && h) fader.Update(*lens, *h, DT);
}

void CameraManager::OnDestroy() { fader.Restore(); }

void CameraManager::CameraUpdate() {
    GameObject* cam = mCamera.get();
    const GameObject* h = heli.get();
    const GameManager* gm = GameManager::Current();
    if (!gm) gm = gameObject().GetComponent<GameManager>();
    const Helicopter* body = h ? h->GetComponent<Helicopter>() : nullptr;
    if (!cam || !h || !gm || !body) return;
    const glm::vec3 hp = h->position();
    const float v = glm::length(hV);
    const float above = body->altitude;
    const float hClamped = std::min(above, 20.0f);
    const bool landed = gm->landed();

    // Only a slow, low helicopter in the air re-reads the goal direction. Values other than 1 and
    // 3 leave `render_forward` as it was.
    if (!landed && v <= 10.0f && above <= 20.0f) {
        target.reset();
        const float goal = gm->GetHeliGoalDirection();
        if (goal != last_helidir) {
            if (goal == 1.0f) render_forward = 1.0f;
            else if (goal == 3.0f) render_forward = -1.0f;
        }
        last_helidir = goal;
    }
    const float s = std::min(v / 15.0f, 1.0f);
    const float w = std::min(hV.y / 15.0f, 1.0f);
    elevation_factor = hClamped / 20.0f;
    prevY = hp.y;

    const bool covered = gm->isInCave || gm->isInTunnel;
    // The distance behind grows with altitude up to 20. In the open at altitude 10 it is 0.5 * (28
    // - 19) + 19 = 23.5; in a cave it is 0.5 * 15 + 10 = 17.5.
    const float b = covered ? 15.0f : backOffHigh - backOffLow;
    const float c = covered ? 10.0f : backOffLow;
    const glm::vec3 up(0.0f, covered ? 1.0f : rise, 0.0f);
    goalPos = hp - glm::vec3(0.0f, 0.0f, elevation_factor * b + c) + up;
    // Landing replaces the whole goal, so neither altitude nor sideways lead counts any more.
    if (landed) goalPos = hp - glm::vec3(0.0f, 0.0f, covered ? 7.5f : backOffLanded) + up;
    else goalPos.x += s * Sign(hV.x);
    goalLookAt = landed ? hp : Pos - glm::vec3(0.0f, 0.55f * hClamped, 0.0f);
    // The absolute value makes a climb and a descent both raise the view: 7.5 units per second
    // either way gives 2.5.
    goalPos.y += std::abs(w) * 5.0f;
    goalLookAt.y += std::abs(w) * 5.0f;
    if (!landed)
        if (const GameObject* p = heliPlayable.get()) goalLookAt.x += s * -p->forward().x * 5.0f;

    if (INIT) {
        // Adding `hV` makes the camera travel with the helicopter while the spring closes the
        // rest. Without it, steady flight at 15 would leave the camera 15 / 0.25 = 60 units
        // behind.
        Pos += ((goalPos - Pos) * SPEED + hV) * DT;
        LookAt += ((goalLookAt - LookAt) * SPEED + hV) * DT;
    } else {
        Pos = goalPos;
        LookAt = goalLookAt;
        INIT = true;
    }
    cam->SetPosition(Pos);
    // The view is aimed at the helicopter, not at `LookAt`; that value is kept up for the view
    // after the mission ends, which starts from it.
    Aim(*cam, hp);
}

// `k` is the wanted height measured from the screen's centre, -1 to 1. At 0.58 it is 0.16, and
// with a 60 degree field of view the tip is atan(0.16 * tan 30), about 5.3 degrees. Multiplying on
// the right tips about the camera's own x axis. An orthographic lens has no such angle, so the
// helicopter stays centred.
void CameraManager::Aim(GameObject& cam, const glm::vec3& heliPos) const {
    LookFromTo(cam, heliPos);
    const Camera* lens = cam.GetComponent<Camera>();
    if (!lens || lens->orthographic) return;
    const float k = std::clamp(heliScreenY, 0.0f, 1.0f) * 2.0f - 1.0f;
    const float tip = std::atan(k * std::tan(glm::radians(lens->fieldOfView) * 0.5f));
    cam.SetRotation(cam.rotation() * glm::angleAxis(tip, glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace sky

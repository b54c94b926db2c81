/*
 * Keeps a crate's pose, tag, helper marker and physics body in step with whether it is waiting,
 * hooked or delivered. OnCreate notes the mass and OnStart the starting pose, which ReturnToStart
 * restores when the hook is lost. Save copies the pose and state at a checkpoint; Reset first
 * frees the crate from a hook, then puts it back from that copy, spacing waiting crates apart
 * through the shared list Xs.
 */
#include "game/cargo/Cargo.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "game/cargo/CargoCollector.h"
#include "game/mission/IMissionRadar.h"
#include "game/rescue/RescueParts.h"
#include "game/root/CGame.h"
#include "physics/FixedJoint.h"
#include "physics/Rigidbody.h"

namespace sky {

namespace {
constexpr float kSpread = 2.0f;
constexpr float kLift = 2.0f;

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

void StopBody(Rigidbody* rb) {
    if (!rb) return;
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
}
}  // namespace

Rigidbody* Cargo::body() const { return gameObject().GetComponent<Rigidbody>(); }

bool Cargo::IsValidSafeZone(const GameObject& zone) const {
    if (safeZones.empty()) return true;
    return std::any_of(safeZones.begin(), safeZones.end(), [&](const Ref<GameObject>& z) { return z.get() == &zone; });
}

void Cargo::ShowHelper(bool on) {
    if (GameObject* h = Helper.get()) h->SetActive(on);
}

void Cargo::OnCreate() {
    SaveableObject::OnCreate();
    if (Rigidbody* rb = body()) {
        // Kept because Reset may have to build a new body with the same mass.
        mass = rb->mass;
        rb->SetInterpolate(true);
    }
}

void Cargo::OnStart() {
    startPos = gameObject().position();
    startRot = gameObject().rotation();
    // If every reference is empty the list ends up empty, and IsValidSafeZone then accepts any
    // zone.
    std::erase_if(safeZones, [](const Ref<GameObject>& z) { return !z; });
    if (IMissionRadar* radar = rescue::Radar()) {
        radar->Add(gameObject(), eRelation::eR_Friendly);
        radar->SetHighlighted(gameObject(), true);
    }
}

void Cargo::OnFrame() {
    GameObject* h = Helper.get();
    const GameObject* cam = CGame::mainCamera();
    if (!h || !cam || !h->activeSelf()) return;
    h->SetEulerAngles({0.0f, cam->eulerAngles().y, 0.0f});
}

void Cargo::ReturnToStart() {
    gameObject().SetTag("Cargo");
    StopBody(body());
    gameObject().SetPositionAndRotation(startPos, startRot);
    ShowHelper(true);
}

void Cargo::Save() {
    savedTransformPosition = gameObject().position();
    savedTransformRotation = gameObject().rotation();
    saved = gameObject().CompareTag("Saved");
    linked = gameObject().GetComponent<FixedJoint>() != nullptr;
}

void Cargo::Reset() {
    GameObject& o = gameObject();
    // Still on the hook (the mission failed some other way): it comes back as a waiting crate.
    if (FixedJoint* joint = o.GetComponent<FixedJoint>()) {
        const Rigidbody* other = joint->connectedBody.get();
        CargoCollector* hook = other ? other->gameObject().GetComponent<CargoCollector>() : nullptr;
        // The check keeps a hook that already holds another crate from dropping it.
        if (hook && hook->cargo.get() == this) hook->SetFree();
        Engine::Instance().Destroy(joint);
    }
    glm::vec3 p = savedTransformPosition;
    if (saved) {
        // A delivered crate keeps its pose: righting or flattening it would knock a build
        // piece out of its building pose.
        o.SetPositionAndRotation(p, savedTransformRotation);
    } else {
        // Each x taken so far is compared once, in list order, with the already shifted position.
        // With 10 in the list, 11 moves to 13, 9.5 to 7.5, and exactly 10 to 12 because Sign
        // counts zero as positive.
        for (float x : Xs)
            if (std::abs(x - p.x) < kSpread) p.x += kSpread * Sign(p.x - x);
        p.y += kLift;
        p.z = 0.0f;
        o.SetPositionAndRotation(p, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Delivered crates are listed too, so waiting ones reset later are shifted away from them.
    Xs.push_back(p.x);
    o.SetTag(saved ? "Saved" : "Cargo");
    ShowHelper(!saved);
    if (IMissionRadar* radar = rescue::Radar()) radar->SetHighlighted(o, !saved);
    Rigidbody* rb = body();
    if (!rb && !saved) {
        rb = o.AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetInterpolate(true);
    }
    StopBody(rb);
}

}  // namespace sky

/*
 * Rights a delivered crate out of sight: hiding it starts a countdown, showing it again cancels
 * that, and a countdown that runs out lifts the crate and clears its rotation.
 */
#include "game/cargo/CargoReplacer.h"

#include "core/GameObject.h"
#include "core/Routine.h"
#include "game/cargo/Cargo.h"

namespace sky {

namespace {
constexpr const char* kRoutine = "Replace";
constexpr float kLift = 3.0f;

Routine ReplaceLater(CargoReplacer& self) {
    co_await WaitSeconds{CargoReplacer::kDelay};
    self.Replace();
}
}  // namespace

void CargoReplacer::OnStart() {
    if (GameObject* p = gameObject().parent()) ptr = Ref<Cargo>(p->GetComponent<Cargo>());
}

bool CargoReplacer::Waiting() const {
    const Cargo* crate = ptr.get();
    return crate && !saved && crate->gameObject().CompareTag("Saved");
}

void CargoReplacer::OnHidden() {
    // A second hide during the countdown must not start another one beside it.
    if (Waiting() && !IsRoutineRunning(kRoutine)) StartRoutine(ReplaceLater(*this), kRoutine);
}

void CargoReplacer::OnVisible() {
    if (Waiting()) StopRoutine(kRoutine);
}

void CargoReplacer::Replace() {
    Cargo* crate = ptr.get();
    if (!crate) return;
    GameObject& o = crate->gameObject();
    o.SetPosition(o.position() + glm::vec3(0.0f, kLift, 0.0f));
    o.SetEulerAngles(glm::vec3(0.0f));
    // From here Waiting() is false, so no later hide starts a countdown.
    saved = true;
}

}  // namespace sky

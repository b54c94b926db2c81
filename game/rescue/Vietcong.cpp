/*
 * Turns the soldier away from the player's helicopter each frame and walks him forward, while
 * visibility callbacks start or cancel a three-second countdown to his removal.
 */
#include "game/rescue/Vietcong.h"

#include <algorithm>

#include "anim/Animation.h"
#include "core/Engine.h"
#include "core/Random.h"
#include "core/Time.h"
#include "game/helicopter/Helicopter.h"
#include "game/rescue/RescueParts.h"

namespace sky {

namespace {
Routine HideLater(Vietcong& self) {
    co_await WaitSeconds{3.0f};
    self.Hide();
}
}  // namespace

void Vietcong::OnStart() {
    if (animRun.empty()) return;
    if (auto* a = gameObject().GetComponentInChildren<Animation>(true))
        a->Play(animRun[Random::Range(0, static_cast<int>(animRun.size()))]);
}

void Vietcong::OnFrame() {
    const Helicopter* heli = rescue::PlayerHelicopter();
    if (!heli) return;
    GameObject& o = gameObject();
    const float dt = Time::deltaTime();
    mHP = rescue::Flat(heli->gameObject().position());
    mTr = rescue::Flat(o.position());
    // Helicopter to soldier is the direction of flight. Each frame covers only the fraction `dt`
    // of the remaining turn, and the clamp stops a long frame from overshooting.
    nR = rescue::LookRotation(mTr - mHP, o.rotation());
    o.SetRotation(glm::slerp(o.rotation(), nR, std::clamp(dt, 0.0f, 1.0f)));
    o.SetPosition(o.position() + o.forward() * dt);
}

void Vietcong::OnHidden() {
    if (!IsRoutineRunning("Hide")) StartRoutine(HideLater(*this), "Hide");
}

// Coming back into view within the three seconds cancels the removal; leaving again starts a full
// new wait.
void Vietcong::OnVisible() { StopRoutine("Hide"); }

void Vietcong::Hide() {
    gameObject().SetActive(false);
    Engine::Instance().Destroy(&gameObject());
}

}  // namespace sky

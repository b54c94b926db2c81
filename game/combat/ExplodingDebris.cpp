/*
 * Throws a wreck's loose pieces about and runs its smoke when the wreck is shown. OnEnable turns
 * the pieces tagged Saved and starts the smoke, but leaves the push to the next physics step
 * through scatterPending_. Coins are left alone by both passes.
 */
#include "game/combat/ExplodingDebris.h"

#include <algorithm>
#include <cctype>

#include "core/GameObject.h"
#include "core/Random.h"
#include "core/TypeRegistry.h"
#include "physics/Rigidbody.h"
#include "render/scene/ParticleSystem.h"

namespace sky {
namespace {

// Matches the whole name in any case: Smoke fits, smoke2 does not. The size test keeps std::equal
// within the literal, and the cast is needed because tolower is undefined for negative values.
bool NamedSmoke(const std::string& name) {
    return name.size() == 5 && std::equal(name.begin(), name.end(), "smoke",
                                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

void ExplodingDebris::OnEnable() {
    for (GameObject* child : gameObject().children()) {
        if (child->CompareTag("Coin") || !child->CompareTag("Saved")) continue;
        child->SetEulerAngles({0.0f, Random::Range(0.0f, 360.0f), 0.0f});
    }
    // The pieces' bodies wake with the wreck; they are pushed on the next step.
    scatterPending_ = true;
    StartSmoke();
}

void ExplodingDebris::OnPhysicsStep() {
    if (!scatterPending_) return;
    // Cleared first, so one showing gives one push.
    scatterPending_ = false;
    Scatter();
}

void ExplodingDebris::Scatter() {
    for (GameObject* child : gameObject().children()) {
        if (child->CompareTag("Coin") || child->CompareTag("Saved")) continue;
        Rigidbody* rb = child->GetComponent<Rigidbody>();
        if (!rb) continue;
        // The vertical push starts at 0, so pieces are thrown up or sideways but not driven into
        // the ground.
        rb->AddForce({Random::Range(-kPush, kPush), Random::Range(0.0f, kPush), Random::Range(-kPush, kPush)}, ForceMode::Impulse);
        rb->AddTorque({Random::Range(-kSpin, kSpin), Random::Range(-kSpin, kSpin), Random::Range(-kSpin, kSpin)},
                      ForceMode::Impulse);
    }
}

void ExplodingDebris::StartSmoke() {
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (!NamedSmoke(p->gameObject().name())) continue;
        // An earlier fade still waiting would cut the new smoke short: shown again after 12
        // seconds, the wreck would lose its smoke 3 seconds later.
        StopRoutine("SmokeFade");
        p->gameObject().SetActive(true);
        StartRoutine(SmokeFade(Ref<ParticleSystem>(p)), "SmokeFade");
        return;
    }
}

// The smoke runs for 10 seconds, then gets 5 more to clear before its object is switched off. The
// reference is looked up again after each wait, as the smoke may be gone by then.
Routine ExplodingDebris::SmokeFade(Ref<ParticleSystem> smoke) {
    if (ParticleSystem* p = smoke.get()) p->Play();
    co_await WaitSeconds{kSmokeTime};
    if (ParticleSystem* p = smoke.get())
        for (ParticleSystem* q : p->gameObject().GetComponentsInChildren<ParticleSystem>(true)) q->Stop();
    co_await WaitSeconds{kFadeTime};
    if (ParticleSystem* p = smoke.get()) p->gameObject().SetActive(false);
}

void ExplodingDebris::RegisterType(TypeRegistry& types) { types.Add<ExplodingDebris>("ExplodingDebris"); }

}  // namespace sky

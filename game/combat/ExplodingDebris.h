#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class ParticleSystem;
class TypeRegistry;

// On a wreck: each time it is shown its loose pieces fly apart and its smoke rises for a while.
class ExplodingDebris : public Component {
public:
    static constexpr float kSmokeTime = 10.0f;  // seconds of smoke before it thins out
    static constexpr float kFadeTime = 5.0f;    // seconds for the last of it to clear
    static constexpr float kPush = 10.0f, kSpin = 5.0f;

    void OnEnable() override;
    void OnPhysicsStep() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Scatter();
    void StartSmoke();
    Routine SmokeFade(Ref<ParticleSystem> smoke);

    bool scatterPending_ = false;
};

}  // namespace sky

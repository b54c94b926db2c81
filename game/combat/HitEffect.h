#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class ParticleSystem;
class TypeRegistry;

// A projectile's impact particles: they stay where the projectile hit for a while, then
// ride along with it again, ready for its next flight.
class HitEffect : public Component {
public:
    static constexpr float kStay = 1.5f;

    Ref<GameObject> ptr;        // the projectile
    Ref<ParticleSystem> ptc;
    double timer = 0.0;
    bool detached = false;

    void Play();

    void OnCreate() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

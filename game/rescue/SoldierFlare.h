#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class ParticleSystem;

// A soldier's signal flare: burns until the helicopter comes close, then goes up once.
class SoldierFlare : public Component {
public:
    Ref<ParticleSystem> mainP;
    Ref<ParticleSystem> whooshP;
    bool shot = false;
    bool stoppable = true;

    void Shoot();
};

}  // namespace sky

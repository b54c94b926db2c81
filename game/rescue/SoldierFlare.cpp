/*
 * Swaps the burning effect for the launch effect once; a set `shot` or cleared `stoppable` blocks
 * it.
 */
#include "game/rescue/SoldierFlare.h"

#include "render/scene/ParticleSystem.h"

namespace sky {

void SoldierFlare::Shoot() {
    if (shot || !stoppable) return;
    if (ParticleSystem* p = mainP.get()) p->Stop();
    if (ParticleSystem* p = whooshP.get()) p->Play();
    shot = true;
}

}  // namespace sky

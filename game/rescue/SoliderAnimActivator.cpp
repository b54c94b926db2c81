/*
 * Shows a random subset of the group at start and redraws it when the player's helicopter moves
 * out of range after a visit. `activatedSoilder` is cleared inside the radius and set by each
 * draw, so staying outside causes only one.
 */
#include "game/rescue/SoliderAnimActivator.h"

#include "core/GameObject.h"
#include "core/Random.h"
#include "game/helicopter/Helicopter.h"
#include "game/rescue/RescueParts.h"

namespace sky {

void SoliderAnimActivator::OnStart() {
    // Taken once, so the distance is measured from the starting place.
    pos = gameObject().position();
    ActivateRandom();
}

void SoliderAnimActivator::ActivateRandom() {
    std::vector<Ref<GameObject>> rest = soliders;
    // More wanted than listed: every one is shown, no draw from an empty list.
    for (int n = 0; n < maxActiveAnim && !rest.empty(); ++n) {
        const int count = static_cast<int>(rest.size());
        const int i = count == 1 ? 0 : Random::Range(0, count - 1);
        if (GameObject* o = rest[i].get()) o->SetActive(true);
        // Removing the pick prevents drawing it twice and leaves in `rest` exactly those to hide.
        rest.erase(rest.begin() + i);
    }
    for (const Ref<GameObject>& r : rest)
        if (GameObject* o = r.get()) o->SetActive(false);
    activatedSoilder = true;
}

void SoliderAnimActivator::OnFrame() {
    const Helicopter* heli = rescue::PlayerHelicopter();
    if (!heli) return;
    if (glm::distance(heli->gameObject().position(), pos) >= distanceToCange) {
        if (!activatedSoilder) ActivateRandom();
    } else {
        activatedSoilder = false;
    }
}

}  // namespace sky

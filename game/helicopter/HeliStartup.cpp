/*
 * Switches on the chosen helicopter and weapon models and switches off the others. OnCreate reads
 * both choices, keeping the defaults when there is no store. Later changes to the public indices
 * are noticed in OnLateFrame, which compares them with the last shown pair.
 */
#include "game/helicopter/HeliStartup.h"

#include "core/GameObject.h"
#include "game/helicopter/Helicopter.h"
#include "game/profile/User.h"
#include "store/KeyValueStore.h"

namespace sky {

void HeliStartup::OnCreate() {
    Instance = Ref<HeliStartup>(this);
    if (const KeyValueStore* store = User::Store()) {
        heliIndex = static_cast<int>(store->GetInt("HeliIndex", 0));
        heliWeapon = static_cast<int>(store->GetInt("HeliWeapon", -1));
    }
    Show();
}

void HeliStartup::OnLateFrame() {
    if (heliIndex != shownHeli_ || heliWeapon != shownWeapon_) Show();
}

// Records the shown indices even when they match no model, so OnLateFrame does not repeat the work
// each frame. Index -1 hides the whole list.
void HeliStartup::Show() {
    // An index outside a list (a stored value from another build) shows no model of that list.
    auto showOnly = [](std::vector<Ref<GameObject>>& models, int index) {
        for (int i = 0; i < static_cast<int>(models.size()); ++i)
            if (GameObject* m = models[i].get()) m->SetActive(i == index);
    };
    showOnly(heliModels, heliIndex);
    showOnly(weaponModels, heliWeapon);
    shownHeli_ = heliIndex;
    shownWeapon_ = heliWeapon;
}

Helicopter* HeliStartup::GetHelicopter() const {
    if (heliIndex < 0 || heliIndex >= static_cast<int>(heliModels.size())) return nullptr;
    const GameObject* m = heliModels[heliIndex].get();
    return m ? m->GetComponentInChildren<Helicopter>(true) : nullptr;
}

}  // namespace sky

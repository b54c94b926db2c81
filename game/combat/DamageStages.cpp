/*
 * Shows more damage pieces as the building's health falls. The ratio is read anew each late frame,
 * so restored health hides them again.
 */
#include "game/combat/DamageStages.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/combat/TargetObject.h"

namespace sky {

int DamageStages::StagesShown(float healthRate, int count) {
    if (count <= 0) return 0;
    const float lost = 1.0f - std::clamp(healthRate, 0.0f, 1.0f);
    // With 3 stages and health 0.5, 0.5 * 4 = 2 stages show. The small addend keeps rounding from
    // missing an exact threshold.
    return std::clamp(static_cast<int>(std::floor(lost * static_cast<float>(count + 1) + 1e-4f)), 0, count);
}

void DamageStages::OnStart() {
    building_ = Ref<TargetObject>(gameObject().GetComponent<TargetObject>());
    Show(0);
}

void DamageStages::OnLateFrame() {
    const TargetObject* b = building_.get();
    Show(b ? StagesShown(b->GetHPRate(), static_cast<int>(stages.size())) : 0);
}

void DamageStages::Show(int shown) {
    // The starting value -1 lets the first Show(0) through, which hides stages the level left on.
    if (shown == shown_) return;
    shown_ = shown;
    for (int i = 0; i < static_cast<int>(stages.size()); ++i)
        if (GameObject* s = stages[i].get()) s->SetActive(i < shown);
}

void DamageStages::RegisterType(TypeRegistry& types) {
    types.Add<DamageStages>("DamageStages").Field("stages", &DamageStages::stages);
}

}  // namespace sky

#pragma once
#include <limits>

#include "game/rescue/SafeZone.h"

namespace sky {

// A safe zone that takes one particular crate and sets it in its building pose.
class BuildPoint : public SafeZone {
public:
    Ref<GameObject> matchingCargo;
    Ref<GameObject> matchingCargoTransform;
    float freeze_timer = std::numeric_limits<float>::max();

    void FixObject(GameObject& o) override;

    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace sky

#pragma once
#include "core/Component.h"

namespace sky {

// Fades and gates a whole subtree: alpha multiplies down the hierarchy, and a group that is
// not interactable or does not block the pointer turns that off for everything under it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
};

}  // namespace sky

#pragma once
#include "core/Component.h"

namespace sky {

class GameObject;

// Fades and gates a whole subtree: alpha multiplies down the hierarchy, and a group that is
// not interactable or does not block the pointer turns that off for everything under it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;

    // False when a group between the object and its canvas turns interaction off.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace sky

#pragma once
#include <cstdint>

#include "ui/UiRect.h"

namespace sky {

class GameObject;
class RectTransform;

// One laid-out object of a canvas, in drawing order, with what its groups make of it.
struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
    bool clipped = false;  // a mask above limits it to clip, in screen pixels
    UiRect clip;
    // Its share of the canvas's lists of graphics and of other components.
    std::uint32_t firstGraphic = 0, graphicCount = 0, firstBehaviour = 0, behaviourCount = 0;
};

}  // namespace sky

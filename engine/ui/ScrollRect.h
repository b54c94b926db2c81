#pragma once
#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"
#include "ui/PointerHandler.h"
#include "ui/UiRect.h"

namespace sky {

class RectTransform;

// Drags its content (a RectTransform below it, usually under a Mask) within its own rect.
// Let go, the content coasts and slows (inertia); pulled past an end it resists and springs
// back (elastic) or stops there (clamped). Content smaller than the view sits at its top left.
// A press on a button inside still clicks unless it moves far enough to drag. The mouse
// wheel scrolls it (sideways when it only scrolls sideways), stopping at the ends.
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the part of the speed kept after a second of coasting
    bool elastic = true;
    float elasticity = 0.1f;          // seconds to settle back from past an end
    float scrollSensitivity = 40.0f;  // canvas units per notch of the wheel

    // 0 at the left and bottom, 1 at the right and top, per axis; code may set it every frame.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    glm::vec2 velocity() const { return velocity_; }  // canvas units per second
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
    bool WantsScroll() const override { return true; }
    void OnScroll(const PointerEvent& e) override;
    void OnDisable() override;

    // After layout each frame, with unscaled time: coasting and springing back.
    void Tick(float dt);

private:
    // The view and the content in the view's units, as laid out plus any move since.
    bool Bounds(UiRect& view, UiRect& contentRect) const;
    // How far the content must move to lie within the ends.
    glm::vec2 OutOfBounds(const UiRect& view, const UiRect& contentRect) const;

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    bool laidOut_ = false;
    UiRect laidView_, laidContent_;
    glm::vec2 laidAnchored_{0.0f};
};

}  // namespace sky

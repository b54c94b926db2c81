#pragma once
#include <glm/glm.hpp>

#include "core/Component.h"
#include "ui/UiRect.h"

namespace sky {

// Places a UI object inside its parent's rect. The anchors are fractions of the parent rect;
// when they coincide the object keeps sizeDelta as its size, when they span it stretches and
// sizeDelta adds to the span. Units are canvas units: reference pixels of the canvas.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};  // pivot's offset from the anchor point the pivot picks
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 scale{1.0f};
    float rotation = 0.0f;  // degrees about z, counter-clockwise, about the pivot

    // Computes rect() and localToScreen() from the parent's rect (in parent-local units) and
    // the parent's own local-to-screen matrix.
    void Layout(const UiRect& parentRect, const glm::mat3& parentToScreen);

    // The rect in this object's local frame, the pivot at the origin.
    const UiRect& rect() const { return rect_; }
    const glm::mat3& localToScreen() const { return toScreen_; }
    // Screen pixels, y up from the bottom-left.
    glm::vec2 ToScreen(glm::vec2 local) const { return glm::vec2(toScreen_ * glm::vec3(local, 1.0f)); }
    // false for a rect scaled to nothing, which nothing can hit.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // The axis-aligned screen box around the rect, rotation included.
    UiRect ScreenBounds() const;

private:
    UiRect rect_;
    glm::mat3 toScreen_{1.0f};
};

}  // namespace sky

/*
 * Turns anchors, pivot, scale and rotation into a local rect and a local-to-screen matrix, which
 * the hit test and bounds then read. Layout has to run before those queries, and on the parent
 * before the child, since it multiplies in the parent's matrix.
 */
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace sky {

void RectTransform::Layout(const UiRect& parentRect, const glm::mat3& parentToScreen) {
    glm::vec2 lo = parentRect.min + anchorMin * parentRect.size;
    glm::vec2 hi = parentRect.min + anchorMax * parentRect.size;
    glm::vec2 size = (hi - lo) + sizeDelta;
    glm::vec2 at = lo + (hi - lo) * pivot + anchoredPosition;
    // The pivot is the local origin: size 100 with pivot 0.5 spans -50 to 50, so scale and
    // rotation act about it.
    rect_ = {-pivot * size, size};

    float r = glm::radians(rotation), c = std::cos(r), s = std::sin(r);
    glm::mat3 local(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0), glm::vec3(at, 1));
    toScreen_ = parentToScreen * local;
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    // A zero scale makes the matrix impossible to invert.
    if (std::abs(glm::determinant(toScreen_)) < 1e-12f) return false;
    local = glm::vec2(glm::inverse(toScreen_) * glm::vec3(screen, 1.0f));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    return ScreenToLocal(screen, local) && rect_.Contains(local);
}

UiRect RectTransform::ScreenBounds() const {
    glm::vec2 corners[] = {ToScreen(rect_.min), ToScreen({rect_.max().x, rect_.min.y}), ToScreen(rect_.max()),
                           ToScreen({rect_.min.x, rect_.max().y})};
    glm::vec2 lo = corners[0], hi = corners[0];
    for (glm::vec2 p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

}  // namespace sky

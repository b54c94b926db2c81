/*
 * Moves a content rectangle by changing its anchoredPosition, in answer to drags, wheel turns,
 * calls from code and its own coasting. Tick measures view and content in the view's units and
 * keeps that snapshot; the other methods work from it, corrected by how far the anchored position
 * has moved since. Until a Tick has measured successfully they leave the content where it is.
 * Dragging builds up velocity_, which Tick spends once dragging_ is cleared.
 */
#include "ui/ScrollRect.h"

#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"
#include "ui/PointerEvent.h"
#include "ui/RectTransform.h"

namespace sky {

// Adding the move since the snapshot lets several drags or wheel turns between two Ticks build on
// each other. Returns false, with both outputs untouched, when there is no snapshot or no content.
bool ScrollRect::Bounds(UiRect& view, UiRect& contentRect) const {
    RectTransform* c = content.get();
    if (!laidOut_ || !c) return false;
    view = laidView_;
    contentRect = laidContent_;
    contentRect.min += c->anchoredPosition - laidAnchored_;
    return true;
}

// The result is the shift to add to the content, zero on an axis within its ends. With a view from
// 0 to 100 and content from 20 to 320, x gives -20, which brings the left edge back to 0.
glm::vec2 ScrollRect::OutOfBounds(const UiRect& view, const UiRect& c) const {
    glm::vec2 out(0.0f);
    // x: a short content keeps to the left; y: to the top.
    if (c.size.x <= view.size.x) out.x = view.min.x - c.min.x;
    else if (c.min.x > view.min.x) out.x = view.min.x - c.min.x;
    else if (c.max().x < view.max().x) out.x = view.max().x - c.max().x;
    if (c.size.y <= view.size.y) out.y = view.max().y - c.max().y;
    else if (c.min.y > view.min.y) out.y = view.min.y - c.min.y;
    else if (c.max().y < view.max().y) out.y = view.max().y - c.max().y;
    if (!horizontal) out.x = 0.0f;
    if (!vertical) out.y = 0.0f;
    return out;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    UiRect view, c;
    if (!Bounds(view, c)) return glm::vec2(0.0f, 1.0f);
    glm::vec2 range = c.size - view.size, n;
    n.x = range.x > 0.0f ? (view.min.x - c.min.x) / range.x : 0.0f;
    // With a view 100 high and content 300 high the range is 200, so content whose bottom lies 200
    // below the view's gives 1, the top.
    n.y = range.y > 0.0f ? (view.min.y - c.min.y) / range.y : 1.0f;
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    UiRect view, c;
    if (!Bounds(view, c)) return;
    glm::vec2 range = glm::max(c.size - view.size, glm::vec2(0.0f));
    glm::vec2 target = view.min - position * range;
    glm::vec2 move = target - c.min;
    if (range.x <= 0.0f || !horizontal) move.x = 0.0f;
    if (range.y <= 0.0f || !vertical) move.y = 0.0f;
    content->anchoredPosition += move;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    auto* self = gameObject().GetComponent<RectTransform>();
    RectTransform* c = content.get();
    UiRect view, cr;
    if (!self || !c || !Bounds(view, cr)) return;
    glm::vec2 now, before;
    // Both points go through the view's transform, so their difference is the drag in view units
    // at any canvas scale.
    if (!self->ScreenToLocal(e.position, now) || !self->ScreenToLocal(e.position - e.delta, before)) return;
    glm::vec2 d = now - before;
    if (!horizontal) d.x = 0.0f;
    if (!vertical) d.y = 0.0f;
    // Past an end the pull gives less the further it goes; clamped, it stops at the end.
    glm::vec2 over = OutOfBounds(view, {cr.min + d, cr.size});
    for (int axis = 0; axis < 2; ++axis) {
        if (over[axis] == 0.0f) continue;
        if (!elastic) {
            d[axis] += over[axis];
        } else {
            // For a view of 300 and an overshoot of 100, give is 300 / 600 and the pull counts
            // half. It applies only if the content was already past the end before this step.
            float give = view.size[axis] / (view.size[axis] + 3.0f * std::abs(over[axis]));
            glm::vec2 was = OutOfBounds(view, cr);
            if (std::abs(was[axis]) > 0.0f) d[axis] *= give;
        }
    }
    c->anchoredPosition += d;
    float dt = Time::unscaledDeltaTime();
    // Half old speed and half new, so one uneven frame does not decide how fast the content
    // coasts.
    if (dt > 0.0f) velocity_ = glm::mix(velocity_, d / dt, 0.5f);
}

void ScrollRect::OnScroll(const PointerEvent& e) {
    RectTransform* c = content.get();
    UiRect view, cr;
    if (!c || dragging_ || !Bounds(view, cr)) return;
    // A turn away from the player shows what lies above (or to the left): the content moves down.
    glm::vec2 d(-e.scrollDelta.x, -e.scrollDelta.y);
    if (horizontal && !vertical) d = {e.scrollDelta.y - e.scrollDelta.x, 0.0f};
    d *= scrollSensitivity;
    if (!horizontal) d.x = 0.0f;
    if (!vertical) d.y = 0.0f;
    // Kept within the ends, but a content already pulled past one is not snapped there.
    const glm::vec2 before = OutOfBounds(view, cr), after = OutOfBounds(view, {cr.min + d, cr.size});
    for (int axis = 0; axis < 2; ++axis)
        if (after[axis] != 0.0f && before[axis] == 0.0f) d[axis] += after[axis];
    c->anchoredPosition += d;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::Tick(float dt) {
    auto* self = gameObject().GetComponent<RectTransform>();
    RectTransform* c = content.get();
    if (!self || !c) {
        laidOut_ = false;
        return;
    }
    // The content's rect in the view's units, from its corners on screen.
    glm::vec2 lo(1e30f), hi(-1e30f);
    const UiRect& r = c->rect();
    for (glm::vec2 corner : {r.min, glm::vec2(r.max().x, r.min.y), r.max(), glm::vec2(r.min.x, r.max().y)}) {
        glm::vec2 local;
        if (!self->ScreenToLocal(c->ToScreen(corner), local)) {
            laidOut_ = false;
            return;
        }
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    laidView_ = self->rect();
    laidContent_ = {lo, hi - lo};
    // Taken before the move below, so that Bounds counts that move too.
    laidAnchored_ = c->anchoredPosition;
    laidOut_ = true;
    if (dragging_ || dt <= 0.0f) return;

    glm::vec2 over = OutOfBounds(laidView_, laidContent_);
    glm::vec2 move(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (over[axis] != 0.0f) {
            velocity_[axis] = 0.0f;
            // The exponential makes the return independent of frame rate: with elasticity 0.1, a
            // tenth of a second covers 1 - e^-3, about 95% of the way. The last 0.05 is closed in
            // one step.
            if (!elastic || std::abs(over[axis]) < 0.05f || elasticity <= 0.0f) move[axis] = over[axis];
            else move[axis] = over[axis] * (1.0f - std::exp(-3.0f * dt / elasticity));
        } else if (inertia) {
            move[axis] = velocity_[axis] * dt;
            velocity_[axis] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    c->anchoredPosition += move;
}

}  // namespace sky

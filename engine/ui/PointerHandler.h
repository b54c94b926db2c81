#pragma once

namespace sky {

struct PointerEvent;

// Mixed into a component that answers pointers. A pointer goes to the first handler at or
// above the object it hits; a drag goes to the first one there that wants drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the object it went down on, without having dragged.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // The wheel goes to the first handler under the mouse that wants it.
    virtual bool WantsScroll() const { return false; }
    virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace sky

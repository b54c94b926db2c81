/*
 * Works out the button's look and its right to be clicked afresh on each call from the pointer
 * counters, focus and enabled state, with one IsInteractable check gating both.
 */
#include "ui/Button.h"

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/UiGraphic.h"

namespace sky {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

ButtonState Button::state() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    // Held but slid off (pressed_ 1, over_ 0) fails this test and shows Highlighted.
    if (pressed_ > 0 && over_ > 0) return ButtonState::Pressed;
    if (over_ > 0 || pressed_ > 0 || focused()) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

void Button::Submit() {
    if (!IsInteractable()) return;
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& l : listeners) l();
}

void Button::ApplyTint() {
    const Color* tint = &normalColor;
    switch (state()) {
        case ButtonState::Normal: break;
        case ButtonState::Highlighted: tint = &highlightedColor; break;
        case ButtonState::Pressed: tint = &pressedColor; break;
        case ButtonState::Disabled: tint = &disabledColor; break;
    }
    if (UiGraphic* g = gameObject().GetComponent<UiGraphic>()) g->stateTint = *tint;
}

void Button::OnDisable() {
    // EventSystem skips disabled handlers, so exits and releases missed meanwhile would leave
    // these counts stuck above zero.
    over_ = pressed_ = 0;
}

}  // namespace sky

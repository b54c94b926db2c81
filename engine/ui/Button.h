#pragma once
#include <functional>
#include <vector>

#include "core/Color.h"
#include "core/Component.h"
#include "ui/PointerHandler.h"
#include "ui/Selectable.h"

namespace sky {

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

// Clicks, and tints the graphic of its own object by state. Not interactable (itself or
// through a group above it), it shows the disabled tint and ignores pointers. With the
// keyboard or gamepad focus on it, it shows the highlighted tint.
class Button : public Component, public PointerHandler, public Selectable {
public:
    bool interactable = true;
    Color normalColor{1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void AddClickListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool IsInteractable() const override;
    void Submit() override;
    ButtonState state() const;

    void OnPointerEnter(const PointerEvent&) override { ++over_; }
    void OnPointerExit(const PointerEvent&) override { over_ = over_ > 0 ? over_ - 1 : 0; }
    void OnPointerDown(const PointerEvent&) override { ++pressed_; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = pressed_ > 0 ? pressed_ - 1 : 0; }
    void OnPointerClick(const PointerEvent&) override { Submit(); }

    // Applies the state's tint; the UI system calls it every frame, paused or not.
    void ApplyTint();
    void OnDisable() override;

private:
    std::vector<std::function<void()>> listeners_;
    int over_ = 0, pressed_ = 0;  // pointers over it, pointers held down on it
};

}  // namespace sky

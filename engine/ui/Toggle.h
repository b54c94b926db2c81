#pragma once
#include <functional>
#include <vector>

#include "core/Color.h"
#include "core/Component.h"
#include "core/Ref.h"
#include "ui/PointerHandler.h"
#include "ui/Selectable.h"

namespace sky {

class GameObject;
class ToggleGroup;

// A click flips it on and off; graphic (a checkmark, say) is active only while on. In a group,
// turning one on turns the group's others off. Focused, its own graphic takes focusColor.
class Toggle : public Component, public PointerHandler, public Selectable {
public:
    bool interactable = true;
    Ref<GameObject> graphic;
    Ref<ToggleGroup> group;
    Color focusColor{0.85f, 0.85f, 0.85f, 1.0f};

    bool isOn() const { return isOn_; }
    // Listeners hear only real changes; notify false sets it quietly (restoring saved options).
    void SetIsOn(bool on, bool notify = true);
    void AddChangedListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool IsInteractable() const override;
    // Clicking, or submitting it with the keyboard.
    void Press();
    void Submit() override { Press(); }

    void OnPointerClick(const PointerEvent&) override { Press(); }
    void OnStart() override { ShowGraphic(); }
    void OnEnable() override;
    void OnDisable() override;
    // Shows the graphic by state and the focus tint; the UI system calls it every frame.
    void ShowGraphic();

private:
    bool isOn_ = false;
    std::vector<std::function<void(bool)>> listeners_;
    static inline std::vector<Toggle*> all_;
};

}  // namespace sky

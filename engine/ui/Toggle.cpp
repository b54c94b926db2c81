/*
 * Press decides whether a click or submit may flip the state; SetIsOn then stores it, turns off
 * the group's others, updates the graphic and tells the listeners last. Group members are found
 * through all_, which each toggle joins in OnEnable and leaves in OnDisable.
 */
#include "ui/Toggle.h"

#include <algorithm>

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/ToggleGroup.h"
#include "ui/UiGraphic.h"

namespace sky {

bool Toggle::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Toggle::Press() {
    if (!IsInteractable()) return;
    if (isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (on && group) {
        // Copy: an off listener may enable or disable toggles.
        std::vector<Toggle*> others = all_;
        // These calls pass false, so they never enter this branch again; the others' listeners
        // hear off before this toggle's hear on.
        for (Toggle* t : others)
            if (t != this && t->group.get() == group.get() && t->isOn_) t->SetIsOn(false, notify);
    }
    ShowGraphic();
    if (!notify) return;
    // Copied so that a listener may add or clear listeners during the loop.
    auto listeners = listeners_;
    for (auto& l : listeners) l(on);
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.get(); g && g->activeSelf() != isOn_) g->SetActive(isOn_);
    if (UiGraphic* own = gameObject().GetComponent<UiGraphic>()) own->stateTint = focused() ? focusColor : Color(1.0f);
}

void Toggle::OnEnable() { all_.push_back(this); }

void Toggle::OnDisable() { std::erase(all_, this); }

}  // namespace sky

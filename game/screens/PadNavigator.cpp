/*
 * Turns logical control buttons into focus moves and submits on the event system. It listens from
 * OnCreate to OnDestroy and does nothing while disabled or while no event system is set.
 */
#include "game/screens/PadNavigator.h"

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "ui/EventSystem.h"

namespace sky {

void PadNavigator::OnButtonPressed(ControlManager::eControlButton button) {
    using B = ControlManager::eControlButton;
    if (!events || !isActiveAndEnabled()) return;
    // The event system reads these keys itself; a keyboard press of one must not move twice.
    const char* ownKey = nullptr;
    // Stays empty only for OK, which is how the end of the method tells a submit from a move.
    std::optional<MoveDirection> dir;
    switch (button) {
        case B::UP: dir = MoveDirection::Up; ownKey = "Up"; break;
        case B::DOWN: dir = MoveDirection::Down; ownKey = "Down"; break;
        case B::LEFT: dir = MoveDirection::Left; ownKey = "Left"; break;
        case B::RIGHT: dir = MoveDirection::Right; ownKey = "Right"; break;
        case B::OK: ownKey = "Return"; break;
        default: return;
    }
    // Every case that gets here has set ownKey. An arrow key pressed this frame is left to the
    // event system, while a pad direction has no such key down and goes on.
    if (Input::GetKeyDown(ownKey)) return;
    if (dir) events->Navigate(*dir);
    else events->Submit();
}

void PadNavigator::OnCreate() {
    Ref<PadNavigator> self(this);
    listener_ = ControlManager::OnButtonPressed.Add([self](ControlManager::eControlButton b) {
        if (PadNavigator* p = self.get(); p && !p->isDestroying()) p->OnButtonPressed(b);
    });
}

void PadNavigator::OnDestroy() {
    // The event is static and outlives this component, so the listener must be taken off by its
    // id.
    if (listener_) ControlManager::OnButtonPressed.Remove(*listener_);
    listener_.reset();
}

void PadNavigator::RegisterType(TypeRegistry& types) { types.Add<PadNavigator>("PadNavigator"); }

}  // namespace sky

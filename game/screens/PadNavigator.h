#pragma once
#include <optional>

#include "core/Component.h"
#include "game/helicopter/ControlManager.h"

namespace sky {

class EventSystem;
class TypeRegistry;

// Lets the control manager's logical buttons drive the UI focus: the four directions move it,
// OK submits. The back buttons stay with the layers. The popup layer's template carries one.
class PadNavigator : public Component {
public:
    // The event system the screens run on; set by whoever owns it (the runner, a test).
    static inline EventSystem* events = nullptr;

    void OnButtonPressed(ControlManager::eControlButton button);

    void OnCreate() override;
    void OnDestroy() override;

    static void RegisterType(TypeRegistry& types);

private:
    std::optional<int> listener_;
};

}  // namespace sky

#pragma once
#include "core/Component.h"

namespace sky {

// Toggles that name this group are exclusive: turning one on turns the others off. Without
// allowSwitchOff the one that is on stays on when clicked.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
};

}  // namespace sky

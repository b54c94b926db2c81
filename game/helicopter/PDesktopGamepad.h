#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

// Any pad plugged into a desktop that no named profile knows: the desktop's input layer gives
// every pad the same layout (A 0, B 1, Back 4, Start 6, shoulders 9 and 10, D-pad as arrows).
class PDesktopGamepad : public IControlProfile {
public:
    PDesktopGamepad() { mapping = Keys({"B0", "B1", "Left", "Right", "Up", "Down", "B9", "B10", "B6", "B4"}); }
    std::string_view typeName() const override { return "PDesktopGamepad"; }
};

}  // namespace sky

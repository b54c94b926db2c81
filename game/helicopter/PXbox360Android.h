/*
 * Pairs one pad name with ten positional keys; directions come from Left, Right, Up and Down, and
 * Escape closes the row.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PXbox360Android : public IControlProfile {
public:
    PXbox360Android() {
        controllerNames = {"Microsoft X-Box 360 pad"};
        mapping = Keys({"B2", "B1", "Left", "Right", "Up", "Down", "B4", "B5", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PXbox360Android"; }
};

}  // namespace sky

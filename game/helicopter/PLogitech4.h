/*
 * Ties one reported pad name to ten keys read by position, so their order matters; B2 fills two
 * slots.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PLogitech4 : public IControlProfile {
public:
    PLogitech4() {
        controllerNames = {"Controller (XUSB Gamepad)"};
        mapping = Keys({"B7", "B6", "B4", "B5", "Up", "Down", "B2", "B3", "B2", "B1"});
    }
    std::string_view typeName() const override { return "PLogitech4"; }
};

}  // namespace sky

#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PUSBWirelessGamepad : public IControlProfile {
public:
    PUSBWirelessGamepad() {
        // The platform's name ends in a space.
        controllerNames = {"USB WirelessGamepad "};
        mapping = Keys({"B2", "B1", "Left", "Right", "Up", "Down", "B4", "B5", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PUSBWirelessGamepad"; }
};

}  // namespace sky

/*
 * Gives one named pad its ten keys by position, with Escape in both the second and the ninth slot.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PNexusPlayerGamepad : public IControlProfile {
public:
    PNexusPlayerGamepad() {
        controllerNames = {"ASUS Gamepad"};
        mapping = Keys({"B0", "Escape", "Left", "Right", "Up", "Down", "B4", "B5", "Escape", "B1"});
    }
    std::string_view typeName() const override { return "PNexusPlayerGamepad"; }
};

}  // namespace sky

/*
 * Maps the Logitech RumblePad 2 USB; B2 serves both index 6 and index 8, and no button gives
 * Escape.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PLogitech : public IControlProfile {
public:
    PLogitech() {
        controllerNames = {"Logitech RumblePad 2 USB"};
        mapping = Keys({"B9", "B8", "B4", "B5", "Up", "Down", "B2", "B3", "B2", "B1"});
    }
    std::string_view typeName() const override { return "PLogitech"; }
};

}  // namespace sky

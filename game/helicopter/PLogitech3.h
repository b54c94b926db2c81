/*
 * Maps the cordless RumblePad 2 with the keys of PLogitech and PLogitech2, under its own reported
 * name.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PLogitech3 : public IControlProfile {
public:
    PLogitech3() {
        controllerNames = {"Logitech Cordless RumblePad 2"};
        mapping = Keys({"B9", "B8", "B4", "B5", "Up", "Down", "B2", "B3", "B2", "B1"});
    }
    std::string_view typeName() const override { return "PLogitech3"; }
};

}  // namespace sky

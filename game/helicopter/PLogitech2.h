/*
 * Maps the Logitech Precision pad with the same keys as PLogitech, so the two differ only in the
 * reported name.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PLogitech2 : public IControlProfile {
public:
    PLogitech2() {
        controllerNames = {"Logitech(R) Precision(TM) Gamepad"};
        mapping = Keys({"B9", "B8", "B4", "B5", "Up", "Down", "B2", "B3", "B2", "B1"});
    }
    std::string_view typeName() const override { return "PLogitech2"; }
};

}  // namespace sky

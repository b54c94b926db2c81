/*
 * Supplies the name one pad reports and its ten keys; slots go by position, so swapping two
 * entries swaps their actions.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PNVidiaShieldController : public IControlProfile {
public:
    PNVidiaShieldController() {
        controllerNames = {"nvidia_Corporation nvidia_joypad"};
        mapping = Keys({"B2", "B1", "Left", "Right", "Up", "Down", "B4", "B5", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PNVidiaShieldController"; }
};

}  // namespace sky

/*
 * Maps gamepads reported under three names; B4 serves indices 2 and 6, B5 3 and 7, and B1 1 and 8.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PAndroidTVGamepad : public IControlProfile {
public:
    PAndroidTVGamepad() {
        controllerNames = {"Gamepad", "ASUS GAMEPAD TV500BG", "NVIDIA"};
        mapping = Keys({"B0", "B1", "B4", "B5", "Up", "Down", "B4", "B5", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PAndroidTVGamepad"; }
};

}  // namespace sky

/*
 * Maps a keyboard, with Return in place of the default Space at index 0 and Escape at both 1 and
 * 9.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PKeyboard : public IControlProfile {
public:
    PKeyboard() {
        controllerNames = {"Keyboard"};
        mapping = Keys({"Return", "Escape", "Left", "Right", "Up", "Down", "Left Ctrl", "Left Shift", "P", "Escape"});
    }
    std::string_view typeName() const override { return "PKeyboard"; }
};

}  // namespace sky

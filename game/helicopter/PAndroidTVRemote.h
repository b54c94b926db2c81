/*
 * Maps remotes reported under two input names; B0 serves indices 0 and 7, Up 4 and 6, and Escape
 * 1, 8 and 9.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PAndroidTVRemote : public IControlProfile {
public:
    PAndroidTVRemote() {
        controllerNames = {"touch-input", "navigation-input"};
        mapping = Keys({"B0", "Escape", "Left", "Right", "Up", "Down", "Up", "B0", "Escape", "Escape"});
    }
    std::string_view typeName() const override { return "PAndroidTVRemote"; }
};

}  // namespace sky

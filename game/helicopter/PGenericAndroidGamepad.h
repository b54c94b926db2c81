/*
 * Maps pads that report themselves as Broadcom Bluetooth HID, with B1 shared by indices 1 and 8
 * and arrows at 2 to 5.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PGenericAndroidGamepad : public IControlProfile {
public:
    PGenericAndroidGamepad() {
        controllerNames = {"Broadcom Bluetooth HID"};
        mapping = Keys({"B2", "B1", "Left", "Right", "Up", "Down", "B4", "B5", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PGenericAndroidGamepad"; }
};

}  // namespace sky

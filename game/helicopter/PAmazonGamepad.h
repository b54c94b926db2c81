/*
 * Maps ten buttons for the Amazon Fire Game Controller, replacing the base defaults; indices 1 and
 * 9 both give Escape.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PAmazonGamepad : public IControlProfile {
public:
    PAmazonGamepad() {
        controllerNames = {"Amazon Fire Game Controller"};
        mapping = Keys({"B0", "Escape", "B4", "B5", "Up", "Down", "B2", "B3", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PAmazonGamepad"; }
};

}  // namespace sky

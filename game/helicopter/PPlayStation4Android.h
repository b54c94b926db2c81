/*
 * Maps one wireless pad, known by the name it reports, to ten keys by position; B1 is both second
 * and ninth.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PPlayStation4Android : public IControlProfile {
public:
    PPlayStation4Android() {
        controllerNames = {"Sony Computer Entertainment Wireless Controller"};
        mapping = Keys({"B2", "B1", "Left", "Right", "Up", "Down", "B4", "B5", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PPlayStation4Android"; }
};

}  // namespace sky

/*
 * Holds one pad's reported name and its ten keys, whose place in the list decides what they do.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PSamsungGP20 : public IControlProfile {
public:
    PSamsungGP20() {
        controllerNames = {"Samsung Game Pad EI-GP20"};
        mapping = Keys({"B2", "B1", "Left", "Right", "Up", "Down", "B4", "B5", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PSamsungGP20"; }
};

}  // namespace sky

#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PAppleMFI : public IControlProfile {
public:
    PAppleMFI() {
        // The platform reports no name that selects it.
        controllerNames = {};
        mapping = Keys({"B14", "B13", "Left", "Right", "Up", "Down", "B15", "B12", "B13", "Escape"});
    }
    std::string_view typeName() const override { return "PAppleMFI"; }
};

}  // namespace sky

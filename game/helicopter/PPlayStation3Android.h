#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PPlayStation3Android : public IControlProfile {
public:
    PPlayStation3Android() {
        // Some pads report no name at all; the empty name catches them.
        controllerNames = {"", "PLAYSTATION(R)3 Controller", "SHENGHIC 2009/0708ZXW-V1Inc. PLAYSTATION(R)3Conteroller", "Sony PLAYSTATION(R)3 Controller"};
        mapping = Keys({"B2", "B1", "Left", "Right", "Up", "Down", "B4", "B5", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PPlayStation3Android"; }
};

}  // namespace sky

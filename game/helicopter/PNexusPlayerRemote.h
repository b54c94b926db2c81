#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PNexusPlayerRemote : public IControlProfile {
public:
    PNexusPlayerRemote() {
        // The remote's row carries an eleventh key past BACK2; nothing reads it.
        controllerNames = {"Google Nexus Remote"};
        mapping = Keys({"B0", "Escape", "Left", "Right", "Up", "Down", "Up", "B0", "Escape", "Escape", "Escape"});
    }
    std::string_view typeName() const override { return "PNexusPlayerRemote"; }
};

}  // namespace sky

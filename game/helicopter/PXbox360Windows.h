/*
 * Describes a pad under its Windows name with ten different keys, read by position, so none serves
 * two slots.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PXbox360Windows : public IControlProfile {
public:
    PXbox360Windows() {
        controllerNames = {"Controller (XBOX 360 For Windows)"};
        mapping = Keys({"B7", "B6", "B4", "B5", "Up", "Down", "B2", "B3", "B1", "B0"});
    }
    std::string_view typeName() const override { return "PXbox360Windows"; }
};

}  // namespace sky

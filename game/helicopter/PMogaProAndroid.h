/*
 * Recognises a pad by its reported name and gives it ten keys by position, B1 standing in two of
 * them.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PMogaProAndroid : public IControlProfile {
public:
    PMogaProAndroid() {
        controllerNames = {"Moga Pro HID"};
        mapping = Keys({"B2", "B1", "Left", "Right", "Up", "Down", "B4", "B5", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PMogaProAndroid"; }
};

}  // namespace sky

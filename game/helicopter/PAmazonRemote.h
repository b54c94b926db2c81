/*
 * Maps the Amazon Fire TV Remote, which has few keys, so Up serves indices 4 and 6, and Escape 1
 * and 8.
 */
#pragma once
#include "game/helicopter/IControlProfile.h"

namespace sky {

class PAmazonRemote : public IControlProfile {
public:
    PAmazonRemote() {
        // Nine keys: BACK2 stays unmapped.
        controllerNames = {"Amazon Fire TV Remote"};
        mapping = Keys({"B0", "Escape", "Left", "Right", "Up", "Down", "Up", "B1", "Escape"});
    }
    std::string_view typeName() const override { return "PAmazonRemote"; }
};

}  // namespace sky

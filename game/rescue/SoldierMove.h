#pragma once
#include <string>

#include "core/Component.h"

namespace sky {

class TypeRegistry;

// Picks one of four variations each time the soldier's state machine enters `state`
// (any state when empty).
class SoldierMove : public Component {
public:
    std::string state;

    void OnStart() override;
    void OnStateEntered(const std::string& entered);
};

}  // namespace sky

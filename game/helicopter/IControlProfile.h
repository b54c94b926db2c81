#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "input/KeyCode.h"

namespace sky {

// Maps the logical buttons of ControlManager (by index) to keys or joystick buttons of one
// family of controllers, recognised by the names the platform reports for them.
class IControlProfile {
public:
    virtual ~IControlProfile() = default;

    // The class name; Android TV detection skips every "Remote" profile by it.
    virtual std::string_view typeName() const = 0;

    // The key of a logical button; invalid when the profile leaves that button unmapped.
    KeyCode Key(int button) const;

    std::vector<std::string> controllerNames;
    std::vector<KeyCode> mapping;

protected:
    IControlProfile();
    // Key names as KeyCode::FromName spells them ("Escape", "Left", "B4").
    static std::vector<KeyCode> Keys(std::initializer_list<std::string_view> names);
};

}  // namespace sky

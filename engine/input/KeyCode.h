#pragma once
#include <string>
#include <string_view>

namespace sky {

// A keyboard key (SDL scancode) or a joystick button of any controller ("B4").
struct KeyCode {
    static constexpr int kJoystickBase = 1000;
    static constexpr int kMaxJoystickButtons = 32;
    int value = -1;

    static KeyCode Key(int scancode) { return {scancode}; }
    static KeyCode JoystickButton(int n) { return {kJoystickBase + n}; }
    // "Left Ctrl", "Space", "P", "Left" (SDL scancode names), or "B0".."B31". Invalid when unknown.
    static KeyCode FromName(std::string_view name);
    std::string name() const;

    bool valid() const { return value >= 0; }
    bool isJoystickButton() const { return value >= kJoystickBase; }
    int joystickButton() const { return value - kJoystickBase; }
    bool operator==(const KeyCode&) const = default;
};

}  // namespace sky

/*
 * Converts between key names and KeyCode values: B with a number is a joystick button, other names
 * go through SDL's scancode table.
 */
#include "KeyCode.h"

#include <charconv>

#include <SDL.h>

namespace sky {

KeyCode KeyCode::FromName(std::string_view name) {
    // A digit must follow the B, so "B" and "Backspace" go on to SDL, while "B32" and "B4x" give
    // an invalid code.
    if (name.size() >= 2 && name[0] == 'B' && name[1] >= '0' && name[1] <= '9') {
        int n = -1;
        auto [p, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc() && p == name.data() + name.size() && n >= 0 && n < kMaxJoystickButtons) return JoystickButton(n);
        return {};
    }
    std::string n(name);
    SDL_Scancode sc = SDL_GetScancodeFromName(n.c_str());
    if (sc == SDL_SCANCODE_UNKNOWN) return {};
    return Key(static_cast<int>(sc));
}

std::string KeyCode::name() const {
    if (!valid()) return "None";
    if (isJoystickButton()) return "B" + std::to_string(joystickButton());
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(value));
}

}  // namespace sky

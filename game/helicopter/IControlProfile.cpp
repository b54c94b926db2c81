/*
 * Supplies the default nine-key mapping and the lookup that derived profiles share.
 */
#include "game/helicopter/IControlProfile.h"

namespace sky {

IControlProfile::IControlProfile()
    : controllerNames{"default"},
      mapping(Keys({"Space", "Escape", "Left", "Right", "Up", "Down", "Left Ctrl", "Right Ctrl", "Escape"})) {}

// Negative or too large indices give a default KeyCode, so short mappings are allowed.
KeyCode IControlProfile::Key(int button) const {
    if (button < 0 || button >= static_cast<int>(mapping.size())) return {};
    return mapping[button];
}

// Keeps the order of the names, since position is the button index.
std::vector<KeyCode> IControlProfile::Keys(std::initializer_list<std::string_view> names) {
    std::vector<KeyCode> keys;
    keys.reserve(names.size());
    for (std::string_view n : names) keys.push_back(KeyCode::FromName(n));
    return keys;
}

}  // namespace sky

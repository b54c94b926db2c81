/*
 * Reads each child's whole name as a number and shows those from 1 to found: with found at 3, "3"
 * shows, "4" hides and "3a" is left alone.
 */
#include "game/screens/DogtagRow.h"

#include <charconv>
#include <string>

#include "core/GameObject.h"

namespace sky {

void DogtagRow::Show(GameObject* row, int found) {
    if (!row) return;
    for (GameObject* tag : row->children()) {
        const std::string& name = tag->name();
        int number = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
        if (ec != std::errc() || end != name.data() + name.size()) continue;
        tag->SetActive(number >= 1 && number <= found);
    }
}

}  // namespace sky

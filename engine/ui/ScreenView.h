#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ui/UiRect.h"

namespace sky {

// What a player can see and press on the screens right now, read from the canvases as the last
// layout left them: each visible control that takes a press, nothing it calls or changes.
class ScreenView {
public:
    struct Control {
        std::string name;    // its object's name
        std::string screen;  // the screen or popup holding it (the canvas's child), or the canvas
        std::vector<std::string> texts;  // the texts drawn on it, in drawing order
        // What else is drawn on it: each visible descendant by its path below the control.
        std::vector<std::string> parts;
        UiRect rect;        // what shows of it, in screen pixels with y up
        glm::vec2 point{};  // a point of rect where a press lands on it and nothing else

        bool Shows(const std::string& part) const;  // a part at that path or below it
    };

    // Front to back: a popup's controls come before those of the screens it covers; controls a
    // blocking popup covers, masks hide, groups fade out or make inert are left out.
    static std::vector<Control> Controls(glm::vec2 screen);
};

}  // namespace sky

#pragma once
#include <cstdint>
#include <map>

#include <SDL.h>

namespace sky {

// Turns SDL's device events into Input calls: keys, the mouse (a hovering pointer, finger 0
// while its left button is held, and its wheel), touch fingers,
// game controllers (hot-plug included, with stable named axes and numbered buttons).
class SdlInputPump {
public:
    SdlInputPump();
    ~SdlInputPump();
    // Returns true when the event was an input event.
    bool Handle(const SDL_Event& e);
    // Extra controller mappings (SDL's text format), if the file exists.
    static void AddMappingsFrom(const char* file);

private:
    int FingerSlot(SDL_FingerID id, bool create);
    std::map<SDL_JoystickID, std::pair<SDL_GameController*, int>> pads_;  // instance -> (pad, input slot)
    std::map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
};

}  // namespace sky

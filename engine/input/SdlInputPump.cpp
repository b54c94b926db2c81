/*
 * Translates SDL events into calls on Input, one Handle call per event. Touches and the mouse
 * share Input's finger slots: the held left button uses slot 0, and FingerSlot hands new fingers
 * the lowest free one. Controllers are opened when SDL announces them and kept in pads_ by
 * instance id, which later button, axis and removal events use to find the input slot. Events from
 * a finger or pad that was never recorded are swallowed, still counting as input.
 */
#include "SdlInputPump.h"

#include "Input.h"
#include "log/Log.h"

namespace sky {
namespace {

// With a screenHeight of 600, a window y of 20 becomes 580.
glm::vec2 FromWindow(int x, int y) {
    // Window pixels from the top; the game counts from the bottom.
    return {static_cast<float>(x), static_cast<float>(Input::screenHeight() - y)};
}

// These strings are the axis names handed to Input::SetControllerAxis; null marks an axis that
// Handle ignores.
const char* AxisName(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return "H1";
        case SDL_CONTROLLER_AXIS_LEFTY: return "V1";
        case SDL_CONTROLLER_AXIS_RIGHTX: return "H3";
        case SDL_CONTROLLER_AXIS_RIGHTY: return "V3";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "L2";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "R2";
        default: return nullptr;
    }
}

// D-pad presses arrive as arrow keys, as TV remotes and pads send them.
int DpadScancode(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDL_SCANCODE_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDL_SCANCODE_RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDL_SCANCODE_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDL_SCANCODE_DOWN;
        default: return -1;
    }
}

}  // namespace

SdlInputPump::SdlInputPump() {
    // Starts the subsystem only when nobody has yet. A failure is just a warning, since keys,
    // mouse and touch do not depend on it.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::Warn("Game controllers unavailable: {}", SDL_GetError());
}

SdlInputPump::~SdlInputPump() {
    // pads_ owns the open handles, so those still connected at the end are closed here.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.first);
}

void SdlInputPump::AddMappingsFrom(const char* file) {
    if (SDL_GameControllerAddMappingsFromFile(file) < 0) log::Debug("No extra controller mappings in {}", file);
}

// Returns the slot of a known finger. For an unknown one it returns -1, or picks a slot when
// create is set, which Handle asks for only on a finger-down event.
int SdlInputPump::FingerSlot(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int slot = 0;
    for (bool taken = true; taken; ++slot) {
        // Slot 0 is skipped while the mouse holds it. With the button down and one finger in slot
        // 1, the next finger gets 2.
        taken = mouseDown_ && slot == 0;
        for (auto& [f, s] : fingers_) taken = taken || s == slot;
        // Leaves before the loop's ++slot, which would otherwise step past the free slot just
        // found.
        if (!taken) break;
    }
    fingers_[id] = slot;
    return slot;
}

bool SdlInputPump::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key reaches Input as a single press.
            if (e.key.repeat) return true;
            // The Android back button acts as Escape.
            int sc = e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ? SDL_SCANCODE_ESCAPE : e.key.keysym.scancode;
            if (e.type == SDL_KEYDOWN) Input::KeyDown(KeyCode::Key(sc));
            else Input::KeyUp(KeyCode::Key(sc));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under this id; letting them through
            // would count one finger twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            mouseDown_ = true;
            Input::MouseMove(FromWindow(e.button.x, e.button.y));
            Input::TouchDown(0, FromWindow(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::MouseMove(FromWindow(e.motion.x, e.motion.y));
            // The pointer position is sent on every move, but finger 0 moves only while the button
            // is held.
            if (mouseDown_) Input::TouchMove(0, FromWindow(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // A flipped wheel reports opposite signs, so a y of 1 becomes -1 here.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::MouseWheel(flip * glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
            return true;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            mouseDown_ = false;
            Input::MouseMove(FromWindow(e.button.x, e.button.y));
            Input::TouchUp(0, FromWindow(e.button.x, e.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 from the top left, so they are scaled to the screen
            // and y is turned over: 0.25 down becomes 0.75 of the height.
            glm::vec2 p{e.tfinger.x * Input::screenWidth(), (1.0f - e.tfinger.y) * Input::screenHeight()};
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return true;
            if (e.type == SDL_FINGERDOWN) Input::TouchDown(slot, p);
            else if (e.type == SDL_FINGERMOTION) Input::TouchMove(slot, p);
            else {
                Input::TouchUp(slot, p);
                // Frees the slot for the next finger, after TouchUp has used it.
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device, which is a device index; the other controller events carry the
            // instance id, so that id is fetched below as the key.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                log::Warn("Cannot open controller {}: {}", e.cdevice.which, SDL_GetError());
                return true;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts opens of the same controller, so closing here only gives back the extra
            // reference and the first entry stays usable.
            if (pads_.count(id)) {
                SDL_GameControllerClose(pad);
                return true;
            }
            const char* name = SDL_GameControllerName(pad);
            int slot = Input::ConnectController(name ? name : "");
            pads_[id] = {pad, slot};
            log::Info("Controller connected: \"{}\"", name ? name : "");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return true;
            // Input is told first, while the entry still holds the slot number.
            Input::DisconnectController(it->second.second);
            SDL_GameControllerClose(it->second.first);
            pads_.erase(it);
            log::Info("Controller disconnected");
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            if (it == pads_.end()) return true;
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // A d-pad press sends both the arrow key and, below, the controller button itself.
            if (int sc = DpadScancode(e.cbutton.button); sc >= 0) {
                if (down) Input::KeyDown(KeyCode::Key(sc));
                else Input::KeyUp(KeyCode::Key(sc));
            }
            Input::SetControllerButton(it->second.second, e.cbutton.button, down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            const char* name = AxisName(e.caxis.axis);
            if (it == pads_.end() || !name) return true;
            // Full deflection, 32767, becomes 1.0.
            float v = e.caxis.value / 32767.0f;
            // Up is positive for the game's vertical axes.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
            Input::SetControllerAxis(it->second.second, name, v);
            return true;
        }
        default: return false;
    }
}

}  // namespace sky

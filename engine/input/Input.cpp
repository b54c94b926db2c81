/*
 * Keeps one shared picture of touches, keys, mouse and controllers, which feeding calls change and
 * game code reads. BeginFrame must run before a frame's events are fed, because it clears the
 * presses, releases and movement of the frame before. Keys and joystick buttons share the same bit
 * sets and both change through SetHeld, which notes the moment of a press or release. Controller
 * buttons are also kept per pad, and the shared bit is worked out from all pads.
 */
#include "Input.h"

#include <algorithm>
#include <cmath>

namespace sky {

Input::State& Input::s() {
    static State state;
    return state;
}

int Input::touchCount() {
    int n = static_cast<int>(s().touches.size());
    return s().multiTouch ? n : std::min(n, 1);
}

const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    // Checked against touchCount, not the list's size, so with multi-touch off index 1 gives the
    // empty touch even while a second finger is down.
    if (index < 0 || index >= touchCount()) return none;
    return s().touches[index];
}

bool Input::GetKey(KeyCode k) { return k.valid() && k.value < static_cast<int>(s().held.size()) && s().held[k.value]; }
bool Input::GetKeyDown(KeyCode k) { return k.valid() && k.value < static_cast<int>(s().down.size()) && s().down[k.value]; }
bool Input::GetKeyUp(KeyCode k) { return k.valid() && k.value < static_cast<int>(s().up.size()) && s().up[k.value]; }

std::vector<std::string> Input::GetJoystickNames() {
    std::vector<std::string> names;
    // A disconnected pad gives an empty name, not a shorter list, so positions match the
    // controller indexes.
    for (auto& c : s().controllers) names.push_back(c.connected ? c.name : std::string());
    return names;
}

float Input::GetAxis(std::string_view axis) {
    float best = 0.0f;
    for (int i = 0; i < controllerSlots(); ++i) {
        float v = GetAxis(i, axis);
        // Compares size but keeps the sign: -0.8 on one pad beats 0.5 on another and returns -0.8.
        // On a tie the lower slot wins.
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

float Input::GetAxis(int controller, std::string_view axis) {
    if (controller < 0 || controller >= controllerSlots()) return 0.0f;
    const Controller& c = s().controllers[controller];
    if (!c.connected) return 0.0f;
    auto it = c.axes.find(axis);
    return it == c.axes.end() ? 0.0f : it->second;
}

bool Input::GetJoystickButton(int controller, int button) {
    if (controller < 0 || controller >= controllerSlots() || button < 0 || button >= KeyCode::kMaxJoystickButtons) return false;
    const Controller& c = s().controllers[controller];
    return c.connected && c.buttons[button];
}

bool Input::IsControllerConnected(int controller) {
    return controller >= 0 && controller < controllerSlots() && s().controllers[controller].connected;
}

void Input::BeginFrame() {
    State& st = s();
    // Ended touches must go before the loop below, which would turn them stationary and keep them
    // for good. Game code thus sees an ended touch for one frame.
    st.touches.erase(std::remove_if(st.touches.begin(), st.touches.end(),
                                    [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                     st.touches.end());
    for (Touch& t : st.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    st.down.reset();
    st.up.reset();
    st.mouseScroll = {0, 0};
}

void Input::MouseMove(glm::vec2 pos) {
    s().mousePresent = true;
    s().mousePosition = pos;
}

void Input::TouchDown(int id, glm::vec2 pos) {
    for (Touch& t : s().touches)
        if (t.fingerId == id) {  // a repeated down restarts the touch
            t = Touch{id, TouchPhase::Began, pos, {0, 0}};
            return;
        }
    s().touches.push_back(Touch{id, TouchPhase::Began, pos, {0, 0}});
}

void Input::TouchMove(int id, glm::vec2 pos) {
    for (Touch& t : s().touches)
        if (t.fingerId == id) {
            // Adds up over the frame: moves from x 100 to 104 and then 110 leave a delta of 10.
            t.deltaPosition += pos - t.position;
            t.position = pos;
            // A touch that began this frame stays Began even if it also moves, so the game does
            // not miss its start.
            if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
            return;
        }
}

void Input::TouchUp(int id, glm::vec2 pos, bool canceled) {
    for (Touch& t : s().touches)
        if (t.fingerId == id) {
            t.deltaPosition += pos - t.position;
            t.position = pos;
            t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            return;
        }
}

void Input::SetHeld(int code, bool on) {
    State& st = s();
    if (code < 0 || code >= static_cast<int>(st.held.size())) return;
    // Only a change counts, so key repeat on a held key gives no new press. A press and release
    // within one frame sets both down and up, though held ends false.
    if (on && !st.held[code]) st.down[code] = true;
    if (!on && st.held[code]) st.up[code] = true;
    st.held[code] = on;
}

void Input::KeyDown(KeyCode k) {
    // Joystick codes are refused because their bits follow from the pads' own buttons.
    if (k.valid() && !k.isJoystickButton()) SetHeld(k.value, true);
}
void Input::KeyUp(KeyCode k) {
    if (k.valid() && !k.isJoystickButton()) SetHeld(k.value, false);
}

int Input::ConnectController(std::string name) {
    State& st = s();
    // The lowest free slot is used again: if pad 0 of two leaves, the next to connect becomes 0
    // and pad 1 keeps its index.
    for (size_t i = 0; i < st.controllers.size(); ++i)
        if (!st.controllers[i].connected) {
            st.controllers[i] = Controller{std::move(name), true, {}, {}};
            return static_cast<int>(i);
        }
    st.controllers.push_back(Controller{std::move(name), true, {}, {}});
    return static_cast<int>(st.controllers.size()) - 1;
}

void Input::DisconnectController(int index) {
    if (index < 0 || index >= controllerSlots()) return;
    Controller& c = s().controllers[index];
    // The buttons are copied before the slot is cleared, and the recount comes after, so a button
    // no other pad holds is released and reports its up.
    auto pressed = c.buttons;
    c = Controller{};
    for (int b = 0; b < KeyCode::kMaxJoystickButtons; ++b)
        if (pressed[b]) RecountJoystickButton(b);
}

// Joystick button n is held while any connected controller holds it.
void Input::RecountJoystickButton(int button) {
    bool any = false;
    for (auto& c : s().controllers) any = any || (c.connected && c.buttons[button]);
    SetHeld(KeyCode::JoystickButton(button).value, any);
}

void Input::SetControllerButton(int index, int button, bool down) {
    if (index < 0 || index >= controllerSlots() || button < 0 || button >= KeyCode::kMaxJoystickButtons) return;
    Controller& c = s().controllers[index];
    if (!c.connected) return;
    c.buttons[button] = down;
    RecountJoystickButton(button);
}

void Input::SetControllerAxis(int index, std::string axis, float value) {
    if (index < 0 || index >= controllerSlots() || !std::isfinite(value)) return;
    Controller& c = s().controllers[index];
    if (!c.connected) return;
    // NaN was refused above, as clamp would let it through; 1.5 is stored as 1.
    c.axes[std::move(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::Reset() {
    State& st = s();
    // Screen size belongs to the window, not to the input, so it survives. Held keys vanish
    // without reporting an up.
    int w = st.width, h = st.height;
    st = State{};
    st.width = w;
    st.height = h;
}

}  // namespace sky

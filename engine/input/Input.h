#pragma once
#include <array>
#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "KeyCode.h"

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       // pixels, x from the left, y from the bottom
    glm::vec2 deltaPosition{0.0f};  // movement this frame
};

// What the player's devices hold this frame. Fed by the window's events or by a replay
// script through the same calls, so the game cannot tell the two apart.
class Input {
public:
    // Touches. With multi-touch off only the first finger counts. The mouse acts as finger 0.
    static int touchCount();
    static const Touch& GetTouch(int index);
    static bool multiTouchEnabled() { return s().multiTouch; }
    static void SetMultiTouchEnabled(bool on) { s().multiTouch = on; }

    // Keys and joystick buttons.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view name) { return GetKey(KeyCode::FromName(name)); }
    static bool GetKeyDown(std::string_view name) { return GetKeyDown(KeyCode::FromName(name)); }
    static bool GetKeyUp(std::string_view name) { return GetKeyUp(KeyCode::FromName(name)); }

    // Controllers: names of connected joysticks as the platform reports them (an empty
    // slot after a disconnect keeps the indexes stable), named axes in [-1, 1].
    static std::vector<std::string> GetJoystickNames();
    static float GetAxis(std::string_view axis);  // the largest deflection over all controllers
    static float GetAxis(int controller, std::string_view axis);
    static bool GetJoystickButton(int controller, int button);
    // Whether a slot holds a pad now; its name may be empty while it does.
    static bool IsControllerConnected(int controller);

    // The mouse as a pointer that hovers: where it is over the window, held or not (pressed it
    // is also finger 0), and the wheel's turn this frame (y positive away from the player).
    static bool mousePresent() { return s().mousePresent; }
    static glm::vec2 mousePosition() { return s().mousePosition; }
    static glm::vec2 mouseScrollDelta() { return s().mouseScroll; }

    static int screenWidth() { return s().width; }
    static int screenHeight() { return s().height; }
    static void SetScreenSize(int w, int h) { s().width = w; s().height = h; }

    // --- Feeding (window events, replays, tests) ---
    // Ages last frame's state: ended touches leave, began becomes stationary, presses clear.
    static void BeginFrame();
    static void TouchDown(int id, glm::vec2 pos);
    static void TouchMove(int id, glm::vec2 pos);
    static void TouchUp(int id, glm::vec2 pos, bool canceled = false);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void MouseMove(glm::vec2 pos);
    static void MouseLeave() { s().mousePresent = false; }
    // Adds to this frame's turn of the wheel, in notches.
    static void MouseWheel(glm::vec2 delta) { s().mouseScroll += delta; }
    // Returns the controller's index.
    static int ConnectController(std::string name);
    static void DisconnectController(int index);
    static void SetControllerButton(int index, int button, bool down);
    static void SetControllerAxis(int index, std::string axis, float value);
    static int controllerSlots() { return static_cast<int>(s().controllers.size()); }
    static void Reset();

private:
    struct Controller {
        std::string name;
        bool connected = false;
        std::bitset<KeyCode::kMaxJoystickButtons> buttons;
        std::map<std::string, float, std::less<>> axes;
    };
    struct State {
        std::vector<Touch> touches;
        std::bitset<1024 + KeyCode::kMaxJoystickButtons> held, down, up;
        std::vector<Controller> controllers;
        bool multiTouch = true;
        bool mousePresent = false;
        glm::vec2 mousePosition{0.0f}, mouseScroll{0.0f};
        int width = 1280, height = 720;
    };
    static State& s();
    static void RecountJoystickButton(int button);
    static void SetHeld(int code, bool on);
};

}  // namespace sky

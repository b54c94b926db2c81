#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/helicopter/IControlProfile.h"
#include "game/helicopter/ListenerList.h"
#include "input/KeyCode.h"

namespace sky {

// Hides the player's game controllers behind ten logical buttons. The controller is
// recognised by the name the platform reports, which picks the profile that maps buttons
// to keys. State lives for the whole process.
class ControlManager {
public:
    enum class eControlButton : int { OK = 0, BACK = 1, LEFT = 2, RIGHT = 3, UP = 4, DOWN = 5, FIRE1 = 6, FIRE2 = 7, PAUSE = 8, BACK2 = 9 };
    static constexpr int kButtonCount = 10;

    // Android lists only the real pads. The desktop lists a virtual "Keyboard" controller
    // before them and registers PKeyboard, so the keyboard serves the menus and the back key.
    // Resets the manager's state.
    static void SetPlatform(bool android);
    static bool isAndroid();

    // Once per frame: detects controllers when the set of joystick names changed (hot-plug),
    // then runs the button scan.
    static void Update();

    static void DetectController();
    // Detection over the given controller names, in the platform's order.
    static void DetectController(const std::vector<std::string>& names);
    // Whether the key of logical button `key` is held; with checkAxis an arrow key also
    // counts as held while the stick points the same way.
    static bool GetButton(eControlButton key, bool checkAxis = false);
    // The arrow key the sticks and triggers point to, if any.
    static std::optional<KeyCode> AxisToKey();
    // x is the stick's vertical axis, y its horizontal one.
    static glm::vec2 GetAxis(int stick);
    static void UpdateInput();
    static void ResetButtons();

    static bool IsControllerConnected() { return s().connected; }
    static void SetControllerConnected(bool on) { s().connected = on; }

    static const std::vector<std::unique_ptr<IControlProfile>>& profiles() { return s().profiles; }
    static const IControlProfile& currentProfile() { return *s().current; }
    static const std::vector<eControlButton>& buttons();
    // The last button reported; none after a scan in which no mapped key was held.
    static std::optional<eControlButton> lastKey() { return s().lastKey; }
    // The names the platform reports, the virtual keyboard first on the desktop. Vacant
    // slots of unplugged pads are left out.
    static std::vector<std::string> ConnectedControllerNames();

    static inline ListenerList<eControlButton> OnButtonPressed;
    static inline ListenerList<bool> OnControllerConnected;

    // True while the button scan runs, so listeners can tell a pad press from a click.
    static inline bool ControlManagerUpdateInput = false;
    // Seconds during which the scan only counts down (set at level changes).
    static inline float sleep = 0.0f;

    // Back to the state of a fresh process on the current platform; listeners are dropped.
    static void Reset();

private:
    struct State {
        bool android = false;
        std::vector<std::unique_ptr<IControlProfile>> profiles;
        const IControlProfile* current = nullptr;
        bool connected = false;
        std::optional<eControlButton> lastKey = eControlButton::UP;
        bool block = false;
        std::optional<std::vector<std::string>> seenNames;
    };
    static State& s();
    static bool Matches(const IControlProfile& profile, const std::string& profileName, const std::string& controller);
    static std::optional<eControlButton> ArrowButton(KeyCode key);
};

}  // namespace sky

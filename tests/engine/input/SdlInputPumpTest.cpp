/*
 * Feeds hand-made SDL events to the input pump, then plays a script with the same actions, and
 * compares what a game can see after each. Both routes write to the same static input state, so a
 * snapshot is taken after the first and the state is reset before the second. The snapshot is also
 * compared with written-out values, as two equal but wrong results would otherwise pass.
 */
#include <gtest/gtest.h>

#include "input/Input.h"
#include "input/InputScript.h"
#include "input/SdlInputPump.h"

using sky::Input;

namespace {

// Only the scancode is filled in; the key symbol stays zero, so the result cannot rest on it.
SDL_Event Key(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    return e;
}

// SDL_Event is a union, so only the member that belongs to the type may be filled. Anything but
// motion is taken as the left button.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The amounts are stored as given even when flipped; only the direction field tells the pump to
// negate them.
SDL_Event Wheel(int x, int y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// What the game can see of the devices after one frame.
struct Seen {
    bool ctrl, ctrlDown, back;
    int touches;
    float x, y;
    bool mouse;
    glm::vec2 mouseAt, wheel;
    // Compares floats exactly, which works because the tests use whole numbers small enough for a
    // float to hold.
    bool operator==(const Seen&) const = default;
};
// Takes the snapshot. Without a touch its position is given as -1, and GetTouch is not called.
Seen Look() {
    const bool t = Input::touchCount() > 0;
    return {Input::GetKey("Left Ctrl"), Input::GetKeyDown("Left Ctrl"), Input::GetKey("Escape"), Input::touchCount(),
            t ? Input::GetTouch(0).position.x : -1, t ? Input::GetTouch(0).position.y : -1, Input::mousePresent(),
            Input::mousePosition(), Input::mouseScrollDelta()};
}

}  // namespace

// The same presses from the window and from a replay script look the same to the game.
TEST(SdlInputPumpTest, DeviceEventsAndReplayReachTheSameState) {
    Input::Reset();
    // The height is needed to turn window y, counted from the top, into the game's y, counted from
    // the bottom: 600 - 200 = 400.
    Input::SetScreenSize(800, 600);
    sky::SdlInputPump pump;
    Input::BeginFrame();
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL));
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));  // the Android back button
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));     // window y counts from the top
    pump.Handle(Mouse(SDL_MOUSEMOTION, 120, 200));
    const Seen fromDevices = Look();

    Input::Reset();
    // The left button acts as finger 0, so the press and drag appear here as a touch that begins
    // and moves, plus the mouse's own move. The y values are already counted from the bottom.
    auto script = sky::InputScript::Parse(R"({"frame": 1, "key": "Left Ctrl", "state": "down"}
{"frame": 1, "key": "Escape", "state": "down"}
{"frame": 1, "touch": 0, "phase": "began", "x": 100, "y": 400}
{"frame": 1, "touch": 0, "phase": "moved", "x": 120, "y": 400}
{"frame": 1, "mouse": "move", "x": 120, "y": 400}
)", "t");
    ASSERT_TRUE(script) << script.message();
    Input::BeginFrame();
    script->Apply(1);
    EXPECT_EQ(Look(), fromDevices);
    EXPECT_EQ(fromDevices, (Seen{true, true, true, 1, 120, 400, true, {120, 400}, {0, 0}}));
    // Input is static; this keeps the held keys and the touch from reaching the next test.
    Input::Reset();
}

// Moved without a button the mouse only hovers; a flipped wheel turns the other way.
TEST(SdlInputPumpTest, AHoveringMouseAndItsWheelReachTheSameStateAsAReplay) {
    Input::Reset();
    Input::SetScreenSize(800, 600);
    sky::SdlInputPump pump;
    Input::BeginFrame();
    pump.Handle(Mouse(SDL_MOUSEMOTION, 50, 100));
    pump.Handle(Wheel(0, -1, false));
    // Flipped, (1, 2) counts as (-1, -2). With the (0, -1) before it the frame's wheel comes to
    // (-1, -3).
    pump.Handle(Wheel(1, 2, true));
    SDL_Event fromTouch = Mouse(SDL_MOUSEMOTION, 700, 10);
    // The pump must ignore this event, or the mouse would jump to (700, 590).
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger
    pump.Handle(fromTouch);
    const Seen fromDevices = Look();

    Input::Reset();
    // The height turns window y 100 into 600 - 100 = 500.
    auto script = sky::InputScript::Parse(R"({"frame": 1, "mouse": "move", "x": 50, "y": 500}
{"frame": 1, "mouse": "wheel", "x": -1, "y": -3}
)", "t");
    ASSERT_TRUE(script) << script.message();
    Input::BeginFrame();
    script->Apply(1);
    EXPECT_EQ(Look(), fromDevices);
    EXPECT_EQ(fromDevices, (Seen{false, false, false, 0, -1, -1, true, {50, 500}, {-1, -3}}));
    Input::Reset();
}

/*
 * Drives the input state through replay scripts, one JSON object per line, and reads it back the
 * way a game would. A script is parsed in full first; then each frame begins by ageing the state
 * and applies the lines of that frame number. Touches, keys, controllers, focus and the mouse are
 * covered, along with the exact message for each kind of bad line. The input state is static and
 * shared by all tests, so it is reset before each one.
 */
#include <gtest/gtest.h>

#include "input/Input.h"
#include "input/InputScript.h"

using sky::Input;
using sky::InputScript;
using sky::TouchPhase;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    // Parses a script that is meant to be valid. On an error it records the failure and returns an
    // empty script, as there is no value to move out of a failed result.
    InputScript Script(const std::string& text) {
        auto s = InputScript::Parse(text, "t.jsonl");
        EXPECT_TRUE(s) << s.message();
        return s ? std::move(*s) : InputScript{};
    }
    // One frame of input. BeginFrame has to come first: it ends what lasts a single frame, such as
    // a key's "down" or the wheel's turn, and would wipe out the new events if called after Apply.
    void Frame(InputScript& s, std::uint64_t n) {
        Input::BeginFrame();
        s.Apply(n);
    }
};

TEST_F(InputTest, TouchPhasesAgeFrameByFrame) {
    InputScript s = Script(R"({"frame": 1, "touch": 0, "phase": "began", "x": 10, "y": 20}
{"frame": 2, "touch": 0, "phase": "moved", "x": 15, "y": 20}
{"frame": 4, "touch": 0, "phase": "ended"}
)");
    // Frame 3 has no line in the script, so the finger that moved in frame 2 becomes stationary by
    // ageing alone.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
    for (int f = 1; f <= 4; ++f) {
        Frame(s, f);
        ASSERT_EQ(Input::touchCount(), 1) << f;
        EXPECT_EQ(Input::GetTouch(0).phase, expected[f - 1]) << f;
    }
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 15);  // a touch keeps its last position
    // A finger that ended still counts during the frame in which it ended, and is gone in the
    // next.
    Frame(s, 5);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MultiTouchSwitchLimitsToFirstFinger) {
    Input::TouchDown(0, {1, 1});
    Input::TouchDown(1, {900, 1});
    EXPECT_EQ(Input::touchCount(), 2);
    // Takes effect at once, without a new frame: the second finger is dropped and the first keeps
    // its id.
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, KeysReportHeldPressedAndReleased) {
    InputScript s = Script(R"({"frame": 1, "key": "Left Ctrl", "state": "down"}
{"frame": 3, "key": "Left Ctrl", "state": "up"}
)");
    Frame(s, 1);
    EXPECT_TRUE(Input::GetKey("Left Ctrl"));
    EXPECT_TRUE(Input::GetKeyDown("Left Ctrl"));
    EXPECT_FALSE(Input::GetKey("Right Ctrl"));
    // Nothing happens in frame 2. The key stays held, but GetKeyDown is true only in the frame of
    // the press.
    Frame(s, 2);
    EXPECT_TRUE(Input::GetKey("Left Ctrl"));
    EXPECT_FALSE(Input::GetKeyDown("Left Ctrl"));
    Frame(s, 3);
    EXPECT_FALSE(Input::GetKey("Left Ctrl"));
    EXPECT_TRUE(Input::GetKeyUp("Left Ctrl"));
}

TEST_F(InputTest, ControllersConnectPressAndDisconnect) {
    InputScript s = Script(R"({"frame": 1, "controller": "connect", "name": "Microsoft X-Box 360 pad"}
{"frame": 2, "controller": 0, "button": 4, "state": "down"}
{"frame": 2, "controller": 0, "axis": "H1", "value": -1.0}
{"frame": 3, "controller": 0, "disconnect": true}
)");
    Frame(s, 1);
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Microsoft X-Box 360 pad"}));
    Frame(s, 2);
    // A controller button is read like a key, under "B" and its number.
    EXPECT_TRUE(Input::GetKey("B4"));
    EXPECT_FLOAT_EQ(Input::GetAxis("H1"), -1.0f);
    // The script never releases the button or centres the axis; the disconnect has to do both.
    Frame(s, 3);
    EXPECT_FALSE(Input::GetKey("B4"));
    EXPECT_FLOAT_EQ(Input::GetAxis("H1"), 0.0f);
    // The list keeps its one entry after the disconnect instead of shrinking.
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{""}));
}

TEST_F(InputTest, FocusEventsReachTheCallback) {
    InputScript s = Script("{\"frame\": 2, \"focus\": false}\n{\"frame\": 3, \"focus\": true}\n");
    std::vector<bool> seen;
    s.onFocus = [&](bool f) { seen.push_back(f); };
    // The callback runs from Apply, in frames 2 and 3. Frame 1 has no focus line and must not call
    // it.
    for (int f = 1; f <= 3; ++f) Frame(s, f);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(InputTest, TheMouseKeepsItsPlaceWhileTheWheelCountsForItsFrameOnly) {
    InputScript s = Script(R"({"frame": 1, "mouse": "move", "x": 10, "y": 20}
{"frame": 2, "mouse": "wheel", "y": -1}
{"frame": 2, "mouse": "wheel", "x": 0.5, "y": -2}
{"frame": 4, "mouse": "move", "x": 30, "y": 40}
)");
    struct Case {
        bool present;
        glm::vec2 position, wheel;
    };
    // Indexed by frame, starting at 0, before any event, when no mouse is present yet. The two
    // wheel lines of frame 2 add up to (0.5, -1 - 2) = (0.5, -3), and frame 3 is back at zero with
    // the position kept.
    const Case expected[] = {{false, {0, 0}, {0, 0}}, {true, {10, 20}, {0, 0}}, {true, {10, 20}, {0.5f, -3}},
                             {true, {10, 20}, {0, 0}}, {true, {30, 40}, {0, 0}}};
    for (int f = 0; f <= 4; ++f) {
        Frame(s, f);
        EXPECT_EQ(Input::mousePresent(), expected[f].present) << f;
        EXPECT_EQ(Input::mousePosition(), expected[f].position) << f;
        EXPECT_EQ(Input::mouseScrollDelta(), expected[f].wheel) << f;
        EXPECT_EQ(Input::touchCount(), 0) << "hovering is no touch";
    }
}

// Each text holds one mistake, and the message must name the line and, where there is one, the
// member at fault.
TEST_F(InputTest, BadLinesNameTheirLineAndMember) {
    struct Case { std::string text; const char* error; };
    const Case cases[] = {
        {"{\"frame\": 1, \"key\": \"Space\", \"state\": \"down\"}\nnot json\n", "t.jsonl: object 'line 2': not a JSON object"},
        {"[1, 2]\n", "t.jsonl: object 'line 1': not a JSON object"},
        {"{\"key\": \"Space\", \"state\": \"down\"}\n", "t.jsonl: object 'line 1': field 'frame': must be a whole number, 0 or more"},
        {"{\"frame\": -1, \"focus\": true}\n", "t.jsonl: object 'line 1': field 'frame': must be a whole number, 0 or more"},
        {"{\"frame\": 5, \"focus\": true}\n\n{\"frame\": 4, \"focus\": true}\n", "t.jsonl: object 'line 3': field 'frame': frame 4 comes after frame 5"},
        {"{\"frame\": 1, \"key\": \"Nope\", \"state\": \"down\"}\n", "t.jsonl: object 'line 1': field 'key': unknown key \"Nope\""},
        {"{\"frame\": 1, \"key\": \"Space\"}\n", "t.jsonl: object 'line 1': field 'state': a key event needs \"down\" or \"up\""},
        {"{\"frame\": 1, \"touch\": 0, \"phase\": \"began\", \"x\": 1}\n", "t.jsonl: object 'line 1': field 'y': a began touch needs a position"},
        {"{\"frame\": 1, \"touch\": 0, \"phase\": \"moved\", \"x\": 1e300}\n", "t.jsonl: object 'line 1': field 'x': must be a number of pixels"},
        {"{\"frame\": 1, \"touch\": 4294967296, \"phase\": \"ended\"}\n", "t.jsonl: object 'line 1': field 'touch': must be a finger number"},
        {"{\"frame\": 1, \"controller\": 4294967296, \"disconnect\": true}\n", "t.jsonl: object 'line 1': field 'controller': must be \"connect\" or a controller number"},
        {"{\"frame\": 1, \"controller\": 0, \"button\": 32, \"state\": \"up\"}\n", "t.jsonl: object 'line 1': field 'button': must be a number from 0 to 31"},
        {"{\"frame\": 1, \"controller\": 0, \"axis\": \"H1\", \"value\": 3}\n", "t.jsonl: object 'line 1': field 'value': an axis event needs a value in [-1, 1]"},
        {"{\"frame\": 1, \"focus\": true, \"extra\": 1}\n", "t.jsonl: object 'line 1': field 'extra': not a member of a focus event"},
        {"{\"frame\": 1}\n", "t.jsonl: object 'line 1': no event: expected \"key\", \"touch\", \"controller\", \"mouse\" or \"focus\""},
        {"{\"frame\": 1, \"mouse\": \"click\"}\n", "t.jsonl: object 'line 1': field 'mouse': must be \"move\" or \"wheel\""},
        {"{\"frame\": 1, \"mouse\": 1, \"y\": 1}\n", "t.jsonl: object 'line 1': field 'mouse': must be \"move\" or \"wheel\""},
        {"{\"frame\": 1, \"mouse\": \"move\", \"x\": 10}\n", "t.jsonl: object 'line 1': field 'y': a mouse move needs a position"},
        {"{\"frame\": 1, \"mouse\": \"move\", \"x\": \"left\", \"y\": 1}\n", "t.jsonl: object 'line 1': field 'x': must be a number of pixels"},
        {"{\"frame\": 1, \"mouse\": \"wheel\"}\n", "t.jsonl: object 'line 1': field 'y': a mouse wheel needs \"x\" or \"y\""},
        {"{\"frame\": 1, \"mouse\": \"wheel\", \"y\": 1e300}\n", "t.jsonl: object 'line 1': field 'y': must be a number of notches"},
        {"{\"frame\": 1, \"mouse\": \"wheel\", \"y\": 1, \"button\": 2}\n", "t.jsonl: object 'line 1': field 'button': not a member of a mouse wheel"},
        {"{\"frame\": 1, \"key\": " + std::string(30000, '[') + std::string(30000, ']') + "}\n",
         "t.jsonl: object 'line 1': lists and objects nest deeper than 256 levels"},
        {"{\"frame\": 1, \"focus\": true}\n" + std::string(InputScript::kMaxLineBytes + 1, ' ') + "\n",
         "t.jsonl: object 'line 2': longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        auto s = InputScript::Parse(c.text, "t.jsonl");
        // Only the start of the text is printed on failure, since two of the cases are more than
        // 60000 characters long.
        ASSERT_FALSE(s) << c.text.substr(0, 80);
        EXPECT_EQ(s.message(), c.error);
    }
    // A script that cannot be read fails with its path alone, as there is no line to name.
    auto missing = InputScript::Load("/nonexistent/input.jsonl");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.message(), "/nonexistent/input.jsonl: cannot read the input script");
}

TEST_F(InputTest, WindowsLineEndsAndAMissingLastNewlineAreFine) {
    // The middle line holds only a carriage return and must count as blank, and the last line has
    // to be read without a newline after it.
    InputScript s = Script("{\"frame\": 1, \"key\": \"Space\", \"state\": \"down\"}\r\n\r\n{\"frame\": 2, \"key\": \"Space\", \"state\": \"up\"}");
    // Counts events, not lines.
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(s.lastFrame(), 2u);
    Frame(s, 1);
    EXPECT_TRUE(Input::GetKey("Space"));
    Frame(s, 2);
    EXPECT_TRUE(Input::GetKeyUp("Space"));
}

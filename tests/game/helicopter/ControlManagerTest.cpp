/*
 * Checks how the control manager picks a control profile for the connected pads and turns keys,
 * buttons, sticks and triggers into button reports. Input is set first, then an engine frame runs,
 * then ControlManager::Update scans; listeners collect the reports in pressed and the connection
 * changes in connected. The manager, the input and the platform type are static state shared by
 * all tests, so each test has to start from a chosen platform and clean up behind itself. Reports
 * come on a change, so many tests run several frames to prove that a held control is not reported
 * again.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Harness.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/PAmazonRemote.h"
#include "game/helicopter/PAppleMFI.h"
#include "game/helicopter/PKeyboard.h"
#include "game/helicopter/PLogitech.h"
#include "game/helicopter/PLogitech2.h"
#include "game/helicopter/PLogitech3.h"
#include "game/helicopter/PLogitech4.h"
#include "game/helicopter/PAmazonGamepad.h"
#include "game/helicopter/PNexusPlayerRemote.h"
#include "game/helicopter/PUSBWirelessGamepad.h"
#include "game/helicopter/PXbox360Windows.h"
#include "game/helicopter/PlatformChecker.h"
#include "input/InputScript.h"

namespace sky {
namespace {

using Button = ControlManager::eControlButton;
constexpr const char* kXbox = "Microsoft X-Box 360 pad";

class ControlManagerTest : public testing::Test {
protected:
    void SetUp() override { UsePlatform(true); }
    void TearDown() override {
        // The forced platform type is static and would otherwise decide the detection in later
        // tests.
        PlatformChecker::PlatformType.reset();
        ControlManager::SetPlatform(false);
    }
    // Listeners are added after SetPlatform because that call drops the earlier ones. A test may
    // therefore call this several times and still get one entry per press.
    void UsePlatform(bool android) {
        ControlManager::SetPlatform(android);
        ControlManager::OnButtonPressed.Add([this](Button b) { pressed.push_back(b); });
        ControlManager::OnControllerConnected.Add([this](bool on) { connected.push_back(on); });
    }
    // Frames as the game runs them: input arrives, the frame runs, the manager scans.
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            h.Frames(1, dt);
            ControlManager::Update();
        }
    }
    // Runs one step after connecting, so the manager has already chosen a profile when the slot
    // number comes back. Tests pass that slot to the button and axis setters.
    int Pad(const char* name = kXbox) {
        int slot = Input::ConnectController(name);
        Step();
        return slot;
    }
    std::string Current() const { return std::string(ControlManager::currentProfile().typeName()); }

    test::Harness h;
    std::vector<Button> pressed;
    std::vector<bool> connected;
};

TEST_F(ControlManagerTest, EveryProfileMapsOnlyKeysThatExist) {
    // Profiles built by hand, because the list registered for Android does not hold them. They are
    // checked together with the registered ones.
    std::vector<std::unique_ptr<IControlProfile>> extra;
    extra.push_back(std::make_unique<PAmazonGamepad>());
    extra.push_back(std::make_unique<PAmazonRemote>());
    extra.push_back(std::make_unique<PAppleMFI>());
    extra.push_back(std::make_unique<PKeyboard>());
    extra.push_back(std::make_unique<PLogitech>());
    extra.push_back(std::make_unique<PLogitech2>());
    extra.push_back(std::make_unique<PLogitech3>());
    extra.push_back(std::make_unique<PLogitech4>());
    extra.push_back(std::make_unique<PUSBWirelessGamepad>());
    extra.push_back(std::make_unique<PXbox360Windows>());
    std::vector<const IControlProfile*> all;
    for (auto& p : ControlManager::profiles()) all.push_back(p.get());
    for (auto& p : extra) all.push_back(p.get());
    for (const IControlProfile* p : all) {
        // The count catches a row cut short, the loop a key name that does not resolve.
        EXPECT_GE(p->mapping.size(), 9u) << p->typeName();
        for (size_t i = 0; i < p->mapping.size(); ++i) EXPECT_TRUE(p->mapping[i].valid()) << p->typeName() << " entry " << i;
    }
}

TEST_F(ControlManagerTest, ShortRowsLeaveTheRestUnmappedAndLongRowsAreHarmless) {
    PAmazonRemote remote;
    EXPECT_EQ(remote.Key(static_cast<int>(Button::PAUSE)), KeyCode::FromName("Escape"));
    // This row ends before BACK2, and asking past its end gives an invalid key. An index of -1
    // does the same below.
    EXPECT_FALSE(remote.Key(static_cast<int>(Button::BACK2)).valid());
    PNexusPlayerRemote nexus;
    EXPECT_EQ(nexus.mapping.size(), 11u);
    EXPECT_EQ(nexus.Key(static_cast<int>(Button::BACK2)), KeyCode::FromName("Escape"));
    EXPECT_FALSE(nexus.Key(-1).valid());
}

TEST_F(ControlManagerTest, RegisteredProfilesInDetectionOrder) {
    const std::vector<std::string> android{"PAndroidTVRemote", "PNexusPlayerGamepad", "PNexusPlayerRemote", "PMogaProAndroid",
                                           "PAndroidTVGamepad", "PGenericAndroidGamepad", "PNVidiaShieldController",
                                           "PPlayStation3Android", "PSamsungGP20", "PPlayStation4Android", "PXbox360Android"};
    auto names = [] {
        std::vector<std::string> n;
        for (auto& p : ControlManager::profiles()) n.emplace_back(p->typeName());
        return n;
    };
    EXPECT_EQ(names(), android);
    // Before any pad is found, the first registered profile is the current one, so the head of
    // this list is also the fallback.
    EXPECT_EQ(Current(), "PAndroidTVRemote");
    ControlManager::SetPlatform(false);
    // The desktop keeps the Android order and appends its own two, which leaves the named pads
    // ahead of the general desktop layout and the keyboard.
    auto desktop = android;
    desktop.push_back("PDesktopGamepad");
    desktop.push_back("PKeyboard");
    EXPECT_EQ(names(), desktop);
}

TEST_F(ControlManagerTest, DetectionPicksTheProfileByName) {
    struct Case {
        std::optional<PlatformChecker::PlatformTypes> platform;
        std::vector<std::string> names;
        const char* profile;  // nullptr: nothing matches
    };
    using P = PlatformChecker::PlatformTypes;
    // An empty platform leaves the type unset. The same name can then end differently: an empty
    // pad name gives the PlayStation 3 profile with no type or ANDROID, but nothing on ANDROID_TV.
    const Case cases[] = {
        {{}, {kXbox}, "PXbox360Android"},
        {{}, {""}, "PPlayStation3Android"},
        {{}, {"Sony PLAYSTATION(R)3 Controller"}, "PPlayStation3Android"},
        {{}, {"Google Nexus Remote"}, "PNexusPlayerRemote"},
        {{}, {"NVIDIA"}, "PAndroidTVGamepad"},
        {{}, {"Some Unknown Pad"}, nullptr},
        // The platform's order of controllers wins over the order of profiles.
        {{}, {"Some Unknown Pad", kXbox, "ASUS Gamepad"}, "PXbox360Android"},
        {P::ANDROID, {""}, "PPlayStation3Android"},
        {P::ANDROID_TV, {""}, nullptr},
        {P::ANDROID_TV, {"Google Nexus Remote"}, nullptr},
        {P::ANDROID_TV, {"touch-input"}, nullptr},
        {P::ANDROID_TV, {"ASUS Gamepad"}, "PNexusPlayerGamepad"},
        {P::ANDROID_TV, {kXbox}, "PXbox360Android"},
        // Any name with NVIDIA in it takes the first profile that is not a remote.
        {P::ANDROID_TV, {"NVIDIA Controller v01.03"}, "PNexusPlayerGamepad"},
    };
    for (const Case& c : cases) {
        // Clears the match of the case before, which a case that matches nothing would otherwise
        // seem to keep.
        ControlManager::Reset();
        PlatformChecker::PlatformType = c.platform;
        ControlManager::DetectController(c.names);
        const std::string what = (c.names.size() == 1 ? "'" + c.names[0] + "'" : "several") + (c.platform ? " (platform set)" : "");
        // Both checks are needed: without a match the current profile is PAndroidTVRemote, so the
        // name alone could not tell a failed detection from a found remote.
        EXPECT_EQ(ControlManager::IsControllerConnected(), c.profile != nullptr) << what;
        EXPECT_EQ(Current(), c.profile ? c.profile : "PAndroidTVRemote") << what;
    }
}

TEST_F(ControlManagerTest, PadPluggedInAndOutWhileRunning) {
    auto script = InputScript::Parse(R"({"frame": 2, "controller": "connect", "name": "Microsoft X-Box 360 pad"}
{"frame": 4, "controller": 0, "button": 2, "state": "down"}
{"frame": 5, "controller": 0, "button": 2, "state": "up"}
{"frame": 6, "controller": "connect", "name": "Moga Pro HID"}
{"frame": 8, "controller": 0, "disconnect": true}
{"frame": 10, "controller": 1, "disconnect": true})",
                                     "plug.jsonl");
    ASSERT_TRUE(script) << script.message();
    std::vector<std::string> profileAt;
    // Frames count from 1 and the vector from 0, so profileAt[1] is frame 2, where the first pad
    // connects, and profileAt[7] is frame 8, where it is unplugged.
    for (std::uint64_t f = 1; f <= 11; ++f) {
        Input::BeginFrame();
        // The script sets its input after BeginFrame and before the engine frame, so the scan at
        // the end of the same pass sees it. That is why the profile changes in the very frame the
        // script names.
        script->Apply(f);
        h.engine().Frame(1.0f / 60.0f);
        ControlManager::Update();
        profileAt.push_back(Current());
    }
    EXPECT_EQ(profileAt[0], "PAndroidTVRemote");
    EXPECT_EQ(profileAt[1], "PXbox360Android");
    EXPECT_EQ(profileAt[6], "PXbox360Android") << "the first pad keeps the lead";
    EXPECT_EQ(profileAt[7], "PMogaProAndroid") << "unplugging the first hands over to the second";
    EXPECT_EQ(profileAt[9], "PAndroidTVRemote") << "with no pad left the first profile is current";
    // Two pads came and went, yet there is one true and one false: the handover from the first pad
    // to the second is not announced.
    EXPECT_EQ(connected, (std::vector<bool>{true, false}));
    EXPECT_EQ(pressed, (std::vector<Button>{Button::OK}));
    EXPECT_FALSE(ControlManager::IsControllerConnected());
}

TEST_F(ControlManagerTest, HeldButtonIsReportedOnceUntilReleasedOrReset) {
    int pad = Pad();
    Input::SetControllerButton(pad, 2, true);  // OK
    Step(5);
    EXPECT_EQ(pressed, (std::vector<Button>{Button::OK}));

    ControlManager::ResetButtons();  // only UP counts as reported now
    // OK is still down and no longer counts as reported, so the first of these scans reports it
    // again and the other two stay silent.
    Step(3);
    EXPECT_EQ(pressed, (std::vector<Button>{Button::OK, Button::OK}));

    Input::SetControllerButton(pad, 2, false);
    Step();
    EXPECT_EQ(ControlManager::lastKey(), std::nullopt);
    Input::SetControllerButton(pad, 2, true);
    Step(2);
    EXPECT_EQ(pressed.size(), 3u);

    // After a reset a held UP is taken as already reported.
    Input::SetControllerButton(pad, 2, false);
    h.KeyDown("Up");
    Step();
    // Drops the three OK reports and the UP from the key press, so that only what follows the
    // reset is checked.
    pressed.clear();
    ControlManager::ResetButtons();
    Step(3);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(ControlManagerTest, KeySharedByTwoButtonsIsReportedOnce) {
    Pad("touch-input");  // the TV remote: UP and FIRE1 are both the up arrow
    h.KeyDown("Up");
    Step(6);
    EXPECT_EQ(pressed, (std::vector<Button>{Button::UP}));
}

TEST_F(ControlManagerTest, StickReportsOncePerDeflection) {
    int pad = Pad();
    Input::SetControllerAxis(pad, "H1", -1.0f);
    Step(5);
    EXPECT_EQ(pressed, (std::vector<Button>{Button::LEFT}));
    // The stick must be seen at rest by a scan before it can report again; without this step the
    // -0.8 below would count as the same deflection.
    Input::SetControllerAxis(pad, "H1", 0.0f);
    Step();
    Input::SetControllerAxis(pad, "H1", -0.8f);
    Step(3);
    // Swinging straight to another direction keeps the stick deflected: no new report.
    Input::SetControllerAxis(pad, "H1", 0.0f);
    // Set in the same step as the return of H1, so no scan ever sees the stick at rest. Only after
    // V3 has gone back to 0 for a step does 0.9 report UP.
    Input::SetControllerAxis(pad, "V3", 0.9f);
    Step(2);
    EXPECT_EQ(pressed, (std::vector<Button>{Button::LEFT, Button::LEFT}));
    Input::SetControllerAxis(pad, "V3", 0.0f);
    Step();
    Input::SetControllerAxis(pad, "V3", 0.9f);
    Step();
    EXPECT_EQ(pressed, (std::vector<Button>{Button::LEFT, Button::LEFT, Button::UP}));
}

TEST_F(ControlManagerTest, StickDoesNotRepeatAButtonJustReported) {
    int pad = Pad("touch-input");
    // The key reports LEFT first; the stick then asks for the button that was reported last and
    // adds nothing.
    h.KeyDown("Left");
    Step();
    Input::SetControllerAxis(pad, "H1", -1.0f);  // same direction while the key is held
    Step(3);
    EXPECT_EQ(pressed, (std::vector<Button>{Button::LEFT}));
}

TEST_F(ControlManagerTest, GetButtonFollowsKeysAndOptionallyTheStick) {
    struct Case {
        const char* pad;
        const char* axis;
        float value;
        bool checkAxis;
        bool expected;
    };
    const Case cases[] = {
        {kXbox, "L2", 0.8f, true, true},
        {kXbox, "L2", 0.8f, false, false},
        {kXbox, "L2", 0.5f, true, false},  // must exceed one half
        {kXbox, "H3", -0.6f, true, true},
        {kXbox, "H1", 0.9f, true, false},  // points right
        {kXbox, "R2", 0.9f, true, false},
        {"Gamepad", "L2", 0.9f, true, false},  // its LEFT is a joystick button, not an arrow key
    };
    for (const Case& c : cases) {
        // Unplugs the pad of the case before, which would otherwise keep the lead over the new
        // one. SetPlatform then puts the manager back to its start as well.
        Input::Reset();
        ControlManager::SetPlatform(true);
        int pad = Pad(c.pad);
        Input::SetControllerAxis(pad, c.axis, c.value);
        // No step runs after the axis is set: GetButton reads the input as it is now and does not
        // wait for a scan.
        EXPECT_EQ(ControlManager::GetButton(Button::LEFT, c.checkAxis), c.expected)
            << c.pad << " " << c.axis << "=" << c.value << " checkAxis=" << c.checkAxis;
    }
    Input::Reset();
    int pad = Pad("Gamepad");
    // Button 4 is LEFT in this pad's profile and also its FIRE1, so one press answers for both.
    Input::SetControllerButton(pad, 4, true);
    EXPECT_TRUE(ControlManager::GetButton(Button::LEFT));
    EXPECT_TRUE(ControlManager::GetButton(Button::FIRE1)) << "B4 serves both";
    EXPECT_FALSE(ControlManager::GetButton(Button::RIGHT, true));
}

TEST_F(ControlManagerTest, AxesAndArrowKeyOfTheSticks) {
    int pad = Pad();
    EXPECT_EQ(ControlManager::AxisToKey(), std::nullopt);
    Input::SetControllerAxis(pad, "V1", 0.25f);
    Input::SetControllerAxis(pad, "H1", -0.75f);
    // The vertical axis comes first: x holds V1 and y holds H1.
    EXPECT_EQ(ControlManager::GetAxis(1), glm::vec2(0.25f, -0.75f));
    // V1 at 0.25 is too weak to name a direction, so H1 at -0.75 decides.
    EXPECT_EQ(ControlManager::AxisToKey(), KeyCode::FromName("Left"));
    Input::SetControllerAxis(pad, "H1", 0.0f);
    Input::SetControllerAxis(pad, "V1", -0.7f);
    // The trigger is pulled further than the stick is tilted, yet the stick decides: the order
    // counts, not the strength.
    Input::SetControllerAxis(pad, "R2", 1.0f);
    EXPECT_EQ(ControlManager::AxisToKey(), KeyCode::FromName("Down")) << "sticks come before triggers";
}

TEST_F(ControlManagerTest, SleepHoldsTheScanForUnscaledTime) {
    int pad = Pad();
    // With game time stopped, the sleep can only run out if it is counted in unscaled time.
    Time::SetTimeScale(0.0f);
    ControlManager::sleep = 1.0f;
    Input::SetControllerButton(pad, 1, true);  // BACK
    // 50 frames of 0.01 make 0.5 of the 1 second of sleep. The 60 after them bring it to 1.1, and
    // the button, held all along, is then reported once.
    Step(50, 0.01f);
    EXPECT_TRUE(pressed.empty());
    Step(60, 0.01f);
    EXPECT_EQ(pressed, (std::vector<Button>{Button::BACK}));
    // The time scale is global, and later tests would stand still with it at 0.
    Time::SetTimeScale(1.0f);
}

TEST_F(ControlManagerTest, WithoutPadAndroidPassesOnlyTheBackKey) {
    h.KeyDown("Return");
    h.KeyDown("B0");
    Step(3);
    EXPECT_TRUE(pressed.empty());
    // Return and B0 are still held here, so the single BACK also shows that they stay ignored next
    // to Escape.
    h.KeyDown("Escape");
    Step(3);
    EXPECT_EQ(pressed, (std::vector<Button>{Button::BACK}));
}

TEST_F(ControlManagerTest, OnADesktopAPadInHandWinsOverTheKeyboard) {
    struct Case {
        std::vector<std::string> pads;
        const char* profile;
    };
    const Case cases[] = {
        {{}, "PKeyboard"},
        {{kXbox}, "PXbox360Android"},
        {{"Some Unknown Pad"}, "PDesktopGamepad"},  // the desktop layout every pad gets there
    };
    for (const Case& c : cases) {
        UsePlatform(false);
        // Connected after UsePlatform, so the scans in Step find the pads under the desktop rules.
        for (const std::string& name : c.pads) Input::ConnectController(name);
        Step(2);
        EXPECT_EQ(Current(), c.profile) << c.profile;
        // The keyboard profile counts as connected too, so this holds even in the case without
        // pads.
        EXPECT_TRUE(ControlManager::IsControllerConnected()) << c.profile;
        // Unplugs the pads, or the next case would start with them still in hand.
        Input::Reset();
    }
    UsePlatform(false);
    int pad = Input::ConnectController("Some Unknown Pad");
    Step(2);
    Input::SetControllerButton(pad, 1, true);  // B
    Step(3);
    EXPECT_EQ(pressed, (std::vector<Button>{Button::BACK}));
}

TEST_F(ControlManagerTest, ListenersSeeTheScanFlagAndCanLeave) {
    int pad = Pad();
    std::vector<bool> flagSeen;
    // Reads the flag from inside the report, where it is true; the check after the step shows that
    // it has gone back to false.
    ControlManager::OnButtonPressed.Add([&](Button) { flagSeen.push_back(ControlManager::ControlManagerUpdateInput); });
    Input::SetControllerButton(pad, 2, true);
    Step();
    EXPECT_EQ(flagSeen, (std::vector<bool>{true}));
    EXPECT_FALSE(ControlManager::ControlManagerUpdateInput);

    // Also removes the fixture's own listener, so nothing writes to pressed any more unless it is
    // added again.
    ControlManager::OnButtonPressed.Clear();
    auto handle = ControlManager::OnButtonPressed.Add([&](Button b) { pressed.push_back(b); });
    ControlManager::OnButtonPressed.Remove(handle);
    Input::SetControllerButton(pad, 2, false);
    Input::SetControllerButton(pad, 1, true);
    Step(2);
    // The one entry is the OK from the first press. The press of button 1 would have made it two
    // had the removed listener still been called.
    EXPECT_EQ(pressed.size(), 1u) << "a removed listener hears nothing";
}

}  // namespace
}  // namespace sky

// Runs without the fixture and the harness, so it resets the input and the platform itself and
// calls Update directly, with no engine frame between. An empty name still has to count as a pad:
// plugging it in reports true and unplugging it false.
TEST(ControlManagerPads, APadWithAnEmptyNameIsDetectedAndItsUnplugFallsBack) {
    sky::Input::Reset();
    sky::ControlManager::SetPlatform(true);
    std::vector<bool> seen;
    auto id = sky::ControlManager::OnControllerConnected.Add([&](bool on) { seen.push_back(on); });
    int slot = sky::Input::ConnectController("");
    sky::ControlManager::Update();
    EXPECT_EQ(sky::ControlManager::currentProfile().typeName(), "PPlayStation3Android");
    sky::Input::DisconnectController(slot);
    sky::ControlManager::Update();
    EXPECT_FALSE(sky::ControlManager::IsControllerConnected());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The listener refers to the local vector, while the event is static and outlives this test,
    // so it has to go before the function returns.
    sky::ControlManager::OnControllerConnected.Remove(id);
    sky::ControlManager::Reset();
    sky::Input::Reset();
}

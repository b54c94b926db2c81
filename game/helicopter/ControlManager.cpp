/*
 * Turns raw keys and stick axes into logical button events through the profile of the connected
 * controller. Update compares the reported names with those last seen, runs DetectController if
 * they differ, then scans the input with UpdateInput. Detection sets `current`, which GetButton
 * and the scan use to map buttons to keys. `lastKey` and `block` carry over between scans so that
 * a held key or stick is reported once, not every frame. All of it shares one static State,
 * created on first use.
 */
#include "game/helicopter/ControlManager.h"

#include "core/Time.h"
#include "game/helicopter/PAndroidTVGamepad.h"
#include "game/helicopter/PAndroidTVRemote.h"
#include "game/helicopter/PGenericAndroidGamepad.h"
#include "game/helicopter/PDesktopGamepad.h"
#include "game/helicopter/PKeyboard.h"
#include "game/helicopter/PMogaProAndroid.h"
#include "game/helicopter/PNVidiaShieldController.h"
#include "game/helicopter/PNexusPlayerGamepad.h"
#include "game/helicopter/PNexusPlayerRemote.h"
#include "game/helicopter/PPlayStation3Android.h"
#include "game/helicopter/PPlayStation4Android.h"
#include "game/helicopter/PSamsungGP20.h"
#include "game/helicopter/PXbox360Android.h"
#include "game/helicopter/PlatformChecker.h"
#include "input/Input.h"

namespace sky {
namespace {

const KeyCode kLeft = KeyCode::FromName("Left");
const KeyCode kRight = KeyCode::FromName("Right");
const KeyCode kUp = KeyCode::FromName("Up");
const KeyCode kDown = KeyCode::FromName("Down");
const KeyCode kEscape = KeyCode::FromName("Escape");
constexpr float kDeflection = 0.5f;

// Order matters: detection takes the first profile that matches, and the front one is the default
// when nothing is connected.
std::vector<std::unique_ptr<IControlProfile>> MakeProfiles(bool android) {
    std::vector<std::unique_ptr<IControlProfile>> p;
    p.push_back(std::make_unique<PAndroidTVRemote>());
    p.push_back(std::make_unique<PNexusPlayerGamepad>());
    p.push_back(std::make_unique<PNexusPlayerRemote>());
    p.push_back(std::make_unique<PMogaProAndroid>());
    p.push_back(std::make_unique<PAndroidTVGamepad>());
    p.push_back(std::make_unique<PGenericAndroidGamepad>());
    p.push_back(std::make_unique<PNVidiaShieldController>());
    p.push_back(std::make_unique<PPlayStation3Android>());
    p.push_back(std::make_unique<PSamsungGP20>());
    p.push_back(std::make_unique<PPlayStation4Android>());
    p.push_back(std::make_unique<PXbox360Android>());
    // Last, so the first profile stays the one a disconnect falls back to.
    if (!android) {
        p.push_back(std::make_unique<PDesktopGamepad>());
        p.push_back(std::make_unique<PKeyboard>());
    }
    return p;
}

}  // namespace

ControlManager::State& ControlManager::s() {
    static State state = [] {
        State st;
        st.profiles = MakeProfiles(st.android);
        // The profile lives on the heap, so this pointer stays good when the state is moved out of
        // the lambda.
        st.current = st.profiles.front().get();
        return st;
    }();
    return state;
}

void ControlManager::SetPlatform(bool android) {
    s().android = android;
    Reset();
}

bool ControlManager::isAndroid() { return s().android; }

void ControlManager::Reset() {
    State& st = s();
    const bool android = st.android;
    // This destroys the old profiles, so `current` must be set again from the new list before
    // anything reads it. References to earlier profiles are invalid after a reset.
    st = State{};
    st.android = android;
    st.profiles = MakeProfiles(android);
    st.current = st.profiles.front().get();
    OnButtonPressed.Clear();
    OnControllerConnected.Clear();
    ControlManagerUpdateInput = false;
    sleep = 0.0f;
}

const std::vector<ControlManager::eControlButton>& ControlManager::buttons() {
    static const std::vector<eControlButton> all = [] {
        std::vector<eControlButton> b;
        for (int i = 0; i < kButtonCount; ++i) b.push_back(static_cast<eControlButton>(i));
        return b;
    }();
    return all;
}

std::vector<std::string> ControlManager::ConnectedControllerNames() {
    std::vector<std::string> names;
    // Unplugged slots keep their place in the engine's list; only pads plugged in count,
    // including one that reports an empty name.
    std::vector<std::string> all = Input::GetJoystickNames();
    // The index doubles as the slot number, so the test has to run on the full list, before vacant
    // slots are dropped.
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (Input::IsControllerConnected(i)) names.push_back(std::move(all[i]));
    // On a desktop a pad in hand wins over the keyboard.
    if (!s().android) names.push_back("Keyboard");
    return names;
}

void ControlManager::Update() {
    State& st = s();
    std::vector<std::string> names = ConnectedControllerNames();
    // An unset `seenNames` differs even from an empty list, so the first update detects in any
    // case.
    if (!st.seenNames || *st.seenNames != names) DetectController(names);
    UpdateInput();
}

void ControlManager::DetectController() { DetectController(ConnectedControllerNames()); }

// On Android TV remote profiles are passed over, and a controller with NVIDIA in its name fits any
// other profile that lists at least one name, so the first such profile gets it. Elsewhere the
// names must be equal.
bool ControlManager::Matches(const IControlProfile& profile, const std::string& profileName, const std::string& controller) {
    if (PlatformChecker::PlatformType == PlatformChecker::PlatformTypes::ANDROID_TV) {
        if (profile.typeName().find("Remote") != std::string_view::npos) return false;
        return (profileName == controller && !profileName.empty()) || controller.find("NVIDIA") != std::string::npos;
    }
    return profileName == controller;
}

void ControlManager::DetectController(const std::vector<std::string>& names) {
    State& st = s();
    st.seenNames = names;
    // Listeners hear only the change from unconnected to connected; a swap from one pad to another
    // changes the profile silently.
    auto take = [&st](IControlProfile* profile) {
        st.current = profile;
        if (!st.connected) {
            st.connected = true;
            OnControllerConnected.Send(true);
        }
    };
    for (const std::string& controller : names) {
        for (const auto& profile : st.profiles)
            for (const std::string& profileName : profile->controllerNames)
                if (Matches(*profile, profileName, controller)) return take(profile.get());
        // An unknown desktop pad gets the generic profile before the next name is tried, so a
        // keyboard listed after it does not take over.
        if (!st.android && controller != "Keyboard")
            for (const auto& profile : st.profiles)
                if (profile->typeName() == "PDesktopGamepad") return take(profile.get());
    }
    if (st.connected) {
        st.current = st.profiles.front().get();
        st.connected = false;
        OnControllerConnected.Send(false);
    }
}

std::optional<KeyCode> ControlManager::AxisToKey() {
    const float h1 = Input::GetAxis("H1"), h3 = Input::GetAxis("H3");
    const float v1 = Input::GetAxis("V1"), v3 = Input::GetAxis("V3");
    if (h1 < -kDeflection || h3 < -kDeflection) return kLeft;
    if (h1 > kDeflection || h3 > kDeflection) return kRight;
    if (v1 < -kDeflection || v3 < -kDeflection) return kDown;
    if (v1 > kDeflection || v3 > kDeflection) return kUp;
    if (Input::GetAxis("L2") > kDeflection) return kLeft;
    if (Input::GetAxis("R2") > kDeflection) return kRight;
    return std::nullopt;
}

glm::vec2 ControlManager::GetAxis(int stick) {
    const std::string n = std::to_string(stick);
    return {Input::GetAxis("V" + n), Input::GetAxis("H" + n)};
}

std::optional<ControlManager::eControlButton> ControlManager::ArrowButton(KeyCode key) {
    if (key == kLeft) return eControlButton::LEFT;
    if (key == kRight) return eControlButton::RIGHT;
    if (key == kUp) return eControlButton::UP;
    if (key == kDown) return eControlButton::DOWN;
    return std::nullopt;
}

// The stick can stand in only for a button whose mapped key is an arrow; a button without a valid
// key is never held.
bool ControlManager::GetButton(eControlButton key, bool checkAxis) {
    const KeyCode mapped = s().current->Key(static_cast<int>(key));
    if (!mapped.valid()) return false;
    if (Input::GetKey(mapped)) return true;
    if (!checkAxis || !ArrowButton(mapped)) return false;
    const std::optional<KeyCode> stick = AxisToKey();
    return stick && *stick == mapped;
}

// With UP as the last key, an UP already held is not reported as a new press, while other buttons
// still are.
void ControlManager::ResetButtons() { s().lastKey = eControlButton::UP; }

void ControlManager::UpdateInput() {
    State& st = s();
    // Unscaled time lets the pause run out even when game time stands still. The scan resumes on
    // the call after the one that brings `sleep` to zero or below.
    if (sleep > 0.0f) {
        sleep -= Time::unscaledDeltaTime();
        return;
    }
    // Without a pad only Android's back key gets through; the desktop always has its keyboard.
    if (!st.connected && st.android) {
        if (!Input::GetKeyDown(kEscape)) return;
        // Clearing the last key makes this back press count as new, even if the same button was
        // the last one reported.
        st.lastKey.reset();
    }

    ControlManagerUpdateInput = true;
    bool anyHeld = false;
    for (eControlButton b : buttons()) {
        if (!Input::GetKey(st.current->Key(static_cast<int>(b)))) continue;
        anyHeld = true;
        if (!OnButtonPressed.empty() && st.lastKey != b) {
            // `lastKey` is stored before the listeners run, so a ResetButtons call from one of
            // them stands. The return then skips the code below, which could clear it again.
            st.lastKey = b;
            OnButtonPressed.Send(b);
            ControlManagerUpdateInput = false;
            return;
        }
        // One held key per scan: a key shared by two buttons must not alternate between them.
        break;
    }

    const std::optional<KeyCode> stick = AxisToKey();
    // `block` lets a push of the stick through once; it must return to rest before the next is
    // reported. A direction whose button is already the last key held is not sent twice.
    if (!st.block && stick)
        if (auto b = ArrowButton(*stick); b && st.lastKey != *b) OnButtonPressed.Send(*b);
    st.block = stick.has_value();

    // Once no mapped key is held, the same button may be reported again on its next press.
    if (!anyHeld) st.lastKey.reset();
    ControlManagerUpdateInput = false;
}

}  // namespace sky

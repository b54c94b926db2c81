/*
 * Sends named calls to the Java side and leaves the callback for the reply at the receiver. The
 * Control overloads end in IS_ANDROID or IS_ANDROID_CHANNEL, which store the callback on
 * AdAndroidMessage and then go through Call and AndroidCell to the current bridge. The receiver
 * has room for one video and one channel callback, so a new request replaces one still pending.
 * Call turns exceptions into error text, logs a failure and runs a fallback for the alert and quit
 * names.
 */
#include "game/platform/AdvertisingSystem.h"

#include <exception>
#include <utility>

#include "game/platform/AD.h"
#include "game/platform/AdAndroidMessage.h"
#include "game/platform/AndroidJavaBridge.h"
#include "game/platform/NoJavaBridge.h"
#include "log/Log.h"

namespace sky {
namespace {

// The function-local static is built on first use, so a bridge can be set or fetched even during
// static initialisation.
std::unique_ptr<JavaBridge>& BridgeSlot() {
    static std::unique_ptr<JavaBridge> bridge;
    return bridge;
}

std::unique_ptr<JavaBridge> MakeBuildBridge() {
#ifdef __ANDROID__
    return std::make_unique<AndroidJavaBridge>();
#else
    return std::make_unique<NoJavaBridge>();
#endif
}

void LogCell(std::string_view name, std::string_view parameter) {
    log::Debug("============== Cell: {}parame: {} ============", name, parameter);
}

}  // namespace

void AdvertisingSystem::Control(std::string_view name) { IS_ANDROID(name, "", nullptr); }

void AdvertisingSystem::Control(std::string_view name, std::string_view parameter) {
    IS_ANDROID(name, parameter, nullptr);
}

void AdvertisingSystem::Control(std::string_view name, std::string_view parameter, VideoCallback callback) {
    IS_ANDROID(name, parameter, std::move(callback));
}

void AdvertisingSystem::Control(std::string_view name, ChannelCallback callback) {
    IS_ANDROID_CHANNEL(name, "", std::move(callback));
}

void AdvertisingSystem::IS_ANDROID(std::string_view name, std::string_view parameter, VideoCallback callback) {
    LogCell(name, parameter);
    // Other names leave Action untouched, so an ordinary call with a null callback does not wipe a
    // video callback that is still pending.
    if (AD::IsVideo(name)) {
        // Set before the call: a Java side may answer from inside it.
        if (AdAndroidMessage* receiver = AdAndroidMessage::Instance.get())
            receiver->Action = std::move(callback);
        else
            log::Warn("{}: no AdAndroidMessage receiver exists, so its reply will be dropped", name);
    }
    Call(name, parameter);
}

void AdvertisingSystem::IS_ANDROID_CHANNEL(std::string_view name, std::string_view parameter, ChannelCallback callback) {
    LogCell(name, parameter);
    // Stored before the call here as well: ScriptedJavaBridge can deliver a reply before
    // CallActivity returns.
    if (AdAndroidMessage* receiver = AdAndroidMessage::Instance.get())
        receiver->ActionCh = std::move(callback);
    else
        log::Warn("{}: no AdAndroidMessage receiver exists, so its reply will be dropped", name);
    Call(name, parameter);
}

std::string AdvertisingSystem::AndroidCell(std::string_view name, std::string_view parameter) {
    return bridge().CallActivity(std::string(name), std::string(parameter));
}

JavaBridge& AdvertisingSystem::bridge() {
    auto& slot = BridgeSlot();
    // After SetBridge(nullptr) the next use builds the default again. A reference returned earlier
    // dangles once the bridge is replaced, so fetch it anew for each use.
    if (!slot) slot = MakeBuildBridge();
    return *slot;
}

void AdvertisingSystem::SetBridge(std::unique_ptr<JavaBridge> bridge) { BridgeSlot() = std::move(bridge); }

void AdvertisingSystem::Call(std::string_view name, std::string_view parameter) {
    std::string error;
    try {
        error = AndroidCell(name, parameter);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "an unknown exception";
    }
    if (error.empty()) return;
    log::Debug("Java call {}(\"{}\") failed and was dropped: {}", name, parameter, error);
    if (name == AD::Alert) {
        // The handler is copied first, so it may replace or clear alertWithoutJava while it runs.
        if (auto alert = alertWithoutJava) alert(parameter);
    } else if (name == AD::Quit) {
        if (auto quit = quitWithoutJava) {
            log::Debug("no Java side ended the application; quitting here");
            quit();
        }
    }
}

}  // namespace sky

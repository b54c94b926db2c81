#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/platform/ChannelObj.h"
#include "game/platform/JavaBridge.h"

namespace sky {

// Calls the Java side by name; a call with a callback leaves it waiting at the receiver.
// Nothing here ever reports a failure to the caller: the Java side is optional.
class AdvertisingSystem {
public:
    using VideoCallback = std::function<void(bool watched)>;
    using ChannelCallback = std::function<void(const ChannelObj&)>;

    static void Control(std::string_view name);
    static void Control(std::string_view name, std::string_view parameter);
    static void Control(std::string_view name, std::string_view parameter, VideoCallback callback);
    static void Control(std::string_view name, ChannelCallback callback);

    static void IS_ANDROID(std::string_view name, std::string_view parameter, VideoCallback callback);
    static void IS_ANDROID_CHANNEL(std::string_view name, std::string_view parameter, ChannelCallback callback);
    // One call on the current activity. Returns "" or what failed.
    static std::string AndroidCell(std::string_view name, std::string_view parameter);

    // The bridge of this build unless one was set; nullptr restores that default.
    static JavaBridge& bridge();
    static void SetBridge(std::unique_ptr<JavaBridge> bridge);

    // Ends the application when "ADShowQuit" cannot reach a Java side (the desktop). The root
    // sets it so the profile is saved first; unset, a failed quit call only logs.
    static inline std::function<void()> quitWithoutJava;
    // Shows an alert's text when "ADShowAlert" cannot reach a Java side. The screens set it,
    // so the platform layer needs none of them; unset, the text is only logged.
    static inline std::function<void(std::string_view text)> alertWithoutJava;

private:
    static void Call(std::string_view name, std::string_view parameter);
};

}  // namespace sky

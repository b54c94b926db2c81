/*
 * Gathers the names used to call the Java side in one place, as compile-time text. IsVideo
 * compares a name by content with Video and TestVideo, so a new call that replies with a video
 * result must be added there too.
 */
#pragma once
#include <string_view>

namespace sky {

// The names of the Java side's methods that the game calls.
struct AD {
    static constexpr std::string_view Table = "ADShowTable";
    static constexpr std::string_view Video = "ADShowVideo";
    static constexpr std::string_view NativeNt = "ADShowNativeNt";
    static constexpr std::string_view Native = "ADShowNative";
    // The spelling is part of the name: the text must match the Java method letter for letter, so
    // changing it here alone would break the call.
    static constexpr std::string_view iconNative = "showIconNavtive";
    static constexpr std::string_view HideNative = "ADHideNative";
    static constexpr std::string_view Quit = "ADShowQuit";
    static constexpr std::string_view MoreExciting = "ADShowMoreExciting";
    static constexpr std::string_view Yscl = "YinSiZhengCe";
    static constexpr std::string_view Alert = "ADShowAlert";
    static constexpr std::string_view Toast = "ADShowTost";
    static constexpr std::string_view TestNative = "TestADShowNative";
    static constexpr std::string_view TestInterstitial = "TestADInterstitial";
    static constexpr std::string_view TestVideo = "TestADShowVideo";
    static constexpr std::string_view Ready = "onReady";
    static constexpr std::string_view ChannelInfo = "onChannelInfo";

    // The calls whose reply is a video result.
    static constexpr bool IsVideo(std::string_view name) { return name == Video || name == TestVideo; }
};

}  // namespace sky

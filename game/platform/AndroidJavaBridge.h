#pragma once
#ifdef __ANDROID__
#include <mutex>

#include "game/platform/JavaBridge.h"

namespace sky {

// The Java side on Android: methods of SDL's activity, and replies posted from Java's
// threads through the native method below, handed over on the main thread.
//   Java: static native void nativeSendMessage(String object, String method, String text);
//   in com.skyhook.game.SkyhookActivity.
class AndroidJavaBridge : public JavaBridge {
public:
    AndroidJavaBridge();
    ~AndroidJavaBridge() override;
    std::string CallActivity(const std::string& method, const std::string& argument) override;
    std::vector<JavaMessage> TakeMessages() override;

    // Called from any thread by the native method.
    static void Post(JavaMessage message);

private:
    static std::mutex mutex_;
    static std::vector<JavaMessage> inbox_;
};

}  // namespace sky
#endif

#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Ref.h"
#include "game/platform/ChannelObj.h"
#include "game/platform/JavaMessage.h"

namespace sky {

// The one receiver of the Java side's replies for the whole run; it lives on a persistent
// scene object whose name the Java side addresses.
class AdAndroidMessage : public Component {
public:
    static inline Ref<AdAndroidMessage> Instance;

    std::function<void(bool)> Action;                 // pending video callback
    std::function<void(const ChannelObj&)> ActionCh;  // pending channel callback

    // The channel values last received.
    Channel initChannel = Channel::Null;
    std::string mail;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showMail = false;

    // Handlers the Java side calls by name.
    void callMsg(const std::string& info);
    void callFail(const std::string& info);
    void callChannel(const std::string& info);

    // Hands a message to the receiver it is addressed to, by object and handler name.
    static void Deliver(const JavaMessage& message);

    void OnCreate() override;
    void OnFrame() override;

private:
    void Receive(std::string_view method, const std::string& text);
};

}  // namespace sky

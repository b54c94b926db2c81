#pragma once
#include <string>

#include "core/Component.h"
#include "game/platform/ChannelObj.h"

namespace sky {

// A scene panel that shows what the store channel allows (the privacy-policy and more-games
// buttons, the service e-mail line). The reply may come after a scene change, so the request
// holds the panel by handle: a panel that is gone by then is skipped.
class ChannelPanel : public Component {
public:
    virtual void ShowChannel(const ChannelObj& channel) = 0;

    // Asks the Java side for the channel settings; ShowChannel gets them if the panel still exists.
    void RequestChannelInfo();

    // The e-mail label: "客服邮箱:" + mail in Chinese, "Email:" + mail in any other language.
    static std::string EmailLine(const std::string& mail, bool chinese);
};

}  // namespace sky

#pragma once
#include <string>
#include <utility>

#include "game/platform/Channel.h"

namespace sky {

// The channel settings handed to a channel callback.
struct ChannelObj {
    ChannelObj() = default;
    ChannelObj(Channel initChannel, std::string mail, bool moreGames, bool ysclBtn, bool showMail)
        : initChannel(initChannel), mail(std::move(mail)), moreGames(moreGames), ysclBtn(ysclBtn), showMail(showMail) {}

    Channel initChannel = Channel::Null;
    std::string mail;        // service e-mail address to show
    bool moreGames = false;  // show the more-games button
    bool ysclBtn = false;    // show the privacy-policy button
    bool showMail = false;   // show the e-mail line

    bool operator==(const ChannelObj&) const = default;
};

}  // namespace sky

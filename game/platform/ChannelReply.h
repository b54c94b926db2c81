#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/ChannelObj.h"

namespace sky {

// The Java side's channel reply read whole: either every setting or an error, never a part.
struct ChannelReply {
    ChannelObj value;
    std::string error;                   // empty when the reply was good
    std::vector<std::string> unknown;    // members the game does not know, ignored

    bool ok() const { return error.empty(); }

    // A JSON object with "channelName", "mail", "moreGames", "ysclBtn" and "showMail".
    static ChannelReply Parse(std::string_view text);
};

}  // namespace sky

/*
 * Maps channels to their text names and back through one table, searched from the top in both
 * directions.
 */
#include "game/platform/Channel.h"

#include <array>
#include <utility>

namespace sky {
namespace {

// A new channel needs a row and a higher count here, and also its name in ChannelNameList, which
// is a separate literal.
constexpr std::array<std::pair<std::string_view, Channel>, 8> kChannels{{
    {"Null", Channel::Null},
    {"vivo", Channel::vivo},
    {"huawei", Channel::huawei},
    {"huawei_o", Channel::huawei_o},
    {"huawei_blank", Channel::huawei_blank},
    {"test", Channel::test},
    {"xiaomi", Channel::xiaomi},
    {"oppo", Channel::oppo},
}};

}  // namespace

std::optional<Channel> ChannelFromName(std::string_view name) {
    for (auto& [n, c] : kChannels)
        if (n == name) return c;
    return std::nullopt;
}

std::string_view ChannelName(Channel channel) {
    for (auto& [n, c] : kChannels)
        if (c == channel) return n;
    // Reached by a value without a row, such as a cast integer.
    return "?";
}

std::string_view ChannelNameList() { return "Null, vivo, huawei, huawei_o, huawei_blank, test, xiaomi, oppo"; }

}  // namespace sky

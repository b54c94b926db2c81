#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace sky {

// The store channel this build was installed from, as the Java side reports it.
enum class Channel : std::int32_t {
    Null = 0, vivo = 1, huawei = 2, huawei_o = 3, huawei_blank = 4, test = 5, xiaomi = 6, oppo = 7,
};

// Exact, case-sensitive member name; nullopt for anything else.
std::optional<Channel> ChannelFromName(std::string_view name);
std::string_view ChannelName(Channel channel);
// "Null, vivo, ..." for error texts.
std::string_view ChannelNameList();

}  // namespace sky

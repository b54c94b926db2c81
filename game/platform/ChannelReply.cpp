/*
 * Reads the JSON channel reply into a ChannelObj. Parse checks the document and then each of the
 * five members through Member, returning at the first error with value still at its defaults. Only
 * after all of them pass is value filled; names outside kMembers are then collected in unknown
 * without failing the reply.
 */
#include "game/platform/ChannelReply.h"

#include <algorithm>
#include <array>
#include <exception>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

namespace sky {
namespace {

using nlohmann::json;

// The order matters: Parse reads the three flags by position from index 2 and passes them on in
// the order of ChannelObj's constructor.
constexpr std::array<std::string_view, 5> kMembers{"channelName", "mail", "moreGames", "ysclBtn", "showMail"};

// Finds a member of the expected kind; "" or what is wrong with it.
std::string Member(const json& reply, std::string_view name, json::value_t expected, const json*& out) {
    auto it = reply.find(name);
    if (it == reply.end()) return fmt::format("member \"{}\" is missing", name);
    // The kind must match exactly: a flag sent as 1 or as the text "true" is refused, not
    // converted.
    if (it->type() != expected)
        return fmt::format("member \"{}\" is a {}, expected a {}", name, it->type_name(),
                           json(expected).type_name());
    // Points into the parsed document, so it is valid only while that lives; on an error it is
    // left unset.
    out = &*it;
    return {};
}

}  // namespace

ChannelReply ChannelReply::Parse(std::string_view text) {
    ChannelReply r;
    json reply;
    try {
        reply = json::parse(text);
    } catch (const json::exception& e) {
        r.error = fmt::format("not JSON: {}", e.what());
        return r;
    }
    if (!reply.is_object()) {
        r.error = fmt::format("a JSON {} where an object was expected", reply.type_name());
        return r;
    }

    const json* name = nullptr;
    const json* mail = nullptr;
    const json* flags[3] = {};
    if (r.error = Member(reply, "channelName", json::value_t::string, name); !r.ok()) return r;
    const std::string& channelName = name->get_ref<const std::string&>();
    auto channel = ChannelFromName(channelName);
    if (!channel) {
        r.error = fmt::format("\"channelName\" \"{}\" is not one of {}", channelName, ChannelNameList());
        return r;
    }
    if (r.error = Member(reply, "mail", json::value_t::string, mail); !r.ok()) return r;
    // For i = 0, 1, 2 this reads kMembers[2], [3] and [4]: moreGames, ysclBtn and showMail.
    for (int i = 0; i < 3; ++i)
        if (r.error = Member(reply, kMembers[2 + i], json::value_t::boolean, flags[i]); !r.ok()) return r;

    r.value = ChannelObj(*channel, mail->get<std::string>(), flags[0]->get<bool>(), flags[1]->get<bool>(),
                         flags[2]->get<bool>());
    for (auto& [key, v] : reply.items())
        if (std::find(kMembers.begin(), kMembers.end(), key) == kMembers.end()) r.unknown.push_back(key);
    return r;
}

}  // namespace sky

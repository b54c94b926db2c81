// Feeds arbitrary channel replies to the receiver. A reply is taken whole or not at all:
// the held settings either equal what the reply says or are left as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/Engine.h"
#include "game/platform/AD.h"
#include "game/platform/AdAndroidMessage.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/platform/ChannelReply.h"
#include "game/platform/ScriptedJavaBridge.h"
#include "log/Log.h"

namespace {

sky::ChannelObj Held(const sky::AdAndroidMessage& r) {
    return {r.initChannel, r.mail, r.moreGames, r.ysclBtn, r.showMail};
}

// Builds the receiver once and keeps it for the whole process, so settings taken from one input
// are still held when the next arrives. The bridge is set before the component is created.
sky::AdAndroidMessage& Receiver() {
    static sky::AdAndroidMessage* receiver = [] {
        sky::log::SetConsoleLevel(sky::LogLevel::Error);
        sky::AdvertisingSystem::SetBridge(std::make_unique<sky::ScriptedJavaBridge>("AndroidReceiver"));
        return sky::Engine::Instance().CreateObject("AndroidReceiver")->AddComponent<sky::AdAndroidMessage>();
    }();
    return *receiver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sky::AdAndroidMessage& receiver = Receiver();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Stays empty unless the callback runs, which lets the checks tell a call with unchanged
    // settings from no call. The callback refers to this local, so it must not run after the
    // function returns.
    std::optional<sky::ChannelObj> handed;
    sky::AdvertisingSystem::Control(sky::AD::ChannelInfo, [&](const sky::ChannelObj& c) { handed = c; });
    const sky::ChannelObj before = Held(receiver);
    const sky::ChannelReply parsed = sky::ChannelReply::Parse(text);

    sky::AdAndroidMessage::Deliver({"AndroidReceiver", "callChannel", text});

    const sky::ChannelObj after = Held(receiver);
    // An empty reply changes nothing, yet the callback must still get the held settings.
    if (text.empty()) {
        if (after != before || handed != before) std::abort();
    } else if (parsed.ok()) {
        if (after != parsed.value || handed != parsed.value) std::abort();
    } else {
        // A refused reply must not run the callback and must leave ActionCh set.
        if (after != before || handed || !receiver.ActionCh) std::abort();
    }
    return 0;
}

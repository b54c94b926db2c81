/*
 * Leaves a callback for the channel reply that forwards it to ShowChannel, and builds the e-mail
 * label. A later request replaces a callback that is still pending.
 */
#include "game/platform/ChannelPanel.h"

#include "core/Ref.h"
#include "game/platform/AD.h"
#include "game/platform/AdvertisingSystem.h"

namespace sky {

void ChannelPanel::RequestChannelInfo() {
    AdvertisingSystem::Control(AD::ChannelInfo, [panel = Ref<ChannelPanel>(this)](const ChannelObj& channel) {
        if (ChannelPanel* p = panel.get()) p->ShowChannel(channel);
    });
}

std::string ChannelPanel::EmailLine(const std::string& mail, bool chinese) {
    return (chinese ? "客服邮箱:" : "Email:") + mail;
}

}  // namespace sky

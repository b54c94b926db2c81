/*
 * Hands the Java side's replies to the callbacks waiting for them. OnFrame empties the bridge,
 * Deliver checks the addressed object name, and Receive picks the handler by method name. callMsg
 * and callFail settle the video callback in Action, while callChannel stores the settings and
 * settles ActionCh. Both callbacks are one-shot: each is moved out before it runs, so a second
 * reply finds nothing to call.
 */
#include "game/platform/AdAndroidMessage.h"

#include <utility>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "game/platform/AD.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/platform/ChannelReply.h"
#include "log/Log.h"

namespace sky {

void AdAndroidMessage::OnCreate() {
    // A second copy removes its whole game object and leaves the first one's settings and pending
    // callbacks alone.
    if (AdAndroidMessage* first = Instance.get(); first && first != this) {
        log::Debug("销毁自身");
        Engine::Instance().Destroy(&gameObject());
        return;
    }
    log::Debug("赋值自身instance");
    Instance = this;
    Engine::Instance().MarkPersistent(&gameObject());
    initChannel = Channel::Null;
    mail.clear();
    moreGames = ysclBtn = showMail = false;
    // Comes last because a bridge may answer from inside the call: Deliver needs Instance to be
    // set, and the resets above would wipe settings that had just arrived.
    AdvertisingSystem::Control(AD::Ready);
}

void AdAndroidMessage::OnFrame() {
    // A duplicate waiting for its destruction must not take the first one's messages.
    if (Instance.get() != this) return;
    // The batch leaves the bridge before the first delivery, so a message posted while a handler
    // runs waits for a later call.
    for (const JavaMessage& m : AdvertisingSystem::bridge().TakeMessages()) Deliver(m);
}

void AdAndroidMessage::Deliver(const JavaMessage& message) {
    AdAndroidMessage* receiver = Instance.get();
    if (!receiver || receiver->gameObject().name() != message.object) {
        log::Warn("Java message {}(\"{}\") is addressed to '{}', which is no receiver; dropped", message.method,
                  message.text, message.object);
        return;
    }
    receiver->Receive(message.method, message.text);
}

void AdAndroidMessage::Receive(std::string_view method, const std::string& text) {
    if (method == "callMsg")
        callMsg(text);
    else if (method == "callFail")
        callFail(text);
    else if (method == "callChannel")
        callChannel(text);
    else
        log::Warn("Java message '{}' for '{}' has no handler; dropped", method, gameObject().name());
}

void AdAndroidMessage::callMsg(const std::string& info) {
    log::Debug("接收成功");
    // An empty text leaves the callback pending, so a later callMsg or callFail can still settle
    // it.
    if (info.empty() || !Action) return;
    // Cleared before the call, so a video requested from inside the callback stays pending.
    auto callback = std::exchange(Action, nullptr);
    callback(true);
}

void AdAndroidMessage::callFail(const std::string& info) {
    log::Debug("err：{}", info);
    if (!Action) return;
    auto callback = std::exchange(Action, nullptr);
    callback(false);
}

void AdAndroidMessage::callChannel(const std::string& info) {
    if (!info.empty()) {
        log::Debug(" callChannel 接收成功:{}", info);
        ChannelReply reply = ChannelReply::Parse(info);
        if (!reply.ok()) {
            log::Warn("channel reply rejected, the channel settings are kept: {}", reply.error);
            // ActionCh also stays pending here, so a later good reply can still answer the
            // request.
            return;
        }
        if (!reply.unknown.empty()) {
            std::string names;
            for (auto& n : reply.unknown) names += (names.empty() ? "\"" : ", \"") + n + "\"";
            log::Debug("channel reply: ignored unknown members {}", names);
        }
        initChannel = reply.value.initChannel;
        mail = reply.value.mail;
        moreGames = reply.value.moreGames;
        ysclBtn = reply.value.ysclBtn;
        showMail = reply.value.showMail;
    } else {
        log::Debug("使用默认参数");
    }
    // An empty reply gets here too: the callback then receives the values last stored, or the ones
    // set in OnCreate if none have come.
    if (!ActionCh) return;
    auto callback = std::exchange(ActionCh, nullptr);
    callback(ChannelObj(initChannel, mail, moreGames, ysclBtn, showMail));
}

}  // namespace sky

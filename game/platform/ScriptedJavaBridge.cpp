/*
 * Plays the Java side from a script. CallActivity records the call, looks for an error set by
 * Fail, then takes the next reply given to ReplyTo; a method with neither succeeds without an
 * answer. A reply goes straight to AdAndroidMessage::Deliver or into queue_, which Send also
 * fills, and TakeMessages releases it in a later frame.
 */
#include "game/platform/ScriptedJavaBridge.h"

#include <utility>

#include "core/Time.h"
#include "game/platform/AdAndroidMessage.h"

namespace sky {

ScriptedJavaBridge::ScriptedJavaBridge(std::string receiverObject) : receiver_(std::move(receiverObject)) {}

void ScriptedJavaBridge::ReplyTo(std::string method, std::string handler, std::string text, When when) {
    replies_[std::move(method)].push_back({std::move(handler), std::move(text), when});
}

void ScriptedJavaBridge::Fail(std::string method, std::string error) { failures_[std::move(method)] = std::move(error); }

void ScriptedJavaBridge::Send(JavaMessage message) { queue_.push_back({std::move(message), Time::frameCount()}); }

std::vector<std::string> ScriptedJavaBridge::CallNames() const {
    std::vector<std::string> names;
    for (auto& c : calls_) names.push_back(c.method);
    return names;
}

std::string ScriptedJavaBridge::CallActivity(const std::string& method, const std::string& argument) {
    calls_.push_back({method, argument});
    // A scripted failure wins over scripted replies and uses none of them up.
    if (auto f = failures_.find(method); f != failures_.end()) return f->second;
    auto r = replies_.find(method);
    if (r == replies_.end() || r->second.empty()) return {};
    // Taken off the script before delivery, because a handler may call the same method again from
    // inside Deliver and must then get the next reply.
    Reply reply = std::move(r->second.front());
    r->second.pop_front();
    JavaMessage message{receiver_, std::move(reply.handler), std::move(reply.text)};
    if (reply.when == When::AtOnce)
        AdAndroidMessage::Deliver(message);
    else
        Send(std::move(message));
    return {};
}

std::vector<JavaMessage> ScriptedJavaBridge::TakeMessages() {
    std::vector<JavaMessage> ready;
    std::vector<Queued> later;
    for (auto& q : queue_) {
        // Strictly earlier: a message sent in frame 10 is held throughout frame 10 and released
        // from frame 11 on, in the order of sending.
        if (q.frame < Time::frameCount())
            ready.push_back(std::move(q.message));
        else
            later.push_back(std::move(q));
    }
    queue_ = std::move(later);
    return ready;
}

}  // namespace sky

#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/platform/JavaBridge.h"

namespace sky {

// A stand-in Java side for tests: records every call and answers as scripted.
class ScriptedJavaBridge : public JavaBridge {
public:
    // AtOnce: the reply reaches the receiver inside the call. LaterFrame: on the next frame's pump.
    enum class When { AtOnce, LaterFrame };
    struct Call {
        std::string method;
        std::string argument;
        bool operator==(const Call&) const = default;
    };

    // receiverObject: the scene object the replies are addressed to.
    explicit ScriptedJavaBridge(std::string receiverObject);

    // The next call of `method` is answered with handler(text); replies are used in the order given.
    void ReplyTo(std::string method, std::string handler, std::string text, When when = When::LaterFrame);
    // Every call of `method` fails with `error`, as a missing method or a Java exception would.
    void Fail(std::string method, std::string error);
    // A message the Java side sends on its own; it arrives on a later frame.
    void Send(JavaMessage message);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> CallNames() const;
    void ClearCalls() { calls_.clear(); }
    bool HasUndelivered() const { return !queue_.empty(); }

    std::string CallActivity(const std::string& method, const std::string& argument) override;
    std::vector<JavaMessage> TakeMessages() override;

private:
    struct Reply {
        std::string handler;
        std::string text;
        When when;
    };
    struct Queued {
        JavaMessage message;
        std::uint64_t frame;  // the frame it was sent in
    };
    std::string receiver_;
    std::vector<Call> calls_;
    std::map<std::string, std::deque<Reply>> replies_;
    std::map<std::string, std::string> failures_;
    std::vector<Queued> queue_;
};

}  // namespace sky

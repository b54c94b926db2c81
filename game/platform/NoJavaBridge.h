#pragma once
#include "game/platform/JavaBridge.h"

namespace sky {

// A build without a Java side (the desktop): every call fails and nothing ever replies.
class NoJavaBridge : public JavaBridge {
public:
    std::string CallActivity(const std::string& method, const std::string& argument) override;
    std::vector<JavaMessage> TakeMessages() override { return {}; }
};

}  // namespace sky

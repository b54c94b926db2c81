#pragma once
#include <string>
#include <vector>

#include "game/platform/JavaMessage.h"

namespace sky {

// The way to the platform's Java side: calls on the current activity out, messages back in.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // Calls the activity's public method `method(String)`. Returns "" or what failed.
    virtual std::string CallActivity(const std::string& method, const std::string& argument) = 0;
    // The messages that have arrived since the last call, oldest first. Main thread only.
    virtual std::vector<JavaMessage> TakeMessages() = 0;
};

}  // namespace sky

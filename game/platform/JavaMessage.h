#pragma once
#include <string>

namespace sky {

// A message from the Java side: a handler name and its one string, addressed to a scene object.
struct JavaMessage {
    std::string object;
    std::string method;
    std::string text;
    bool operator==(const JavaMessage&) const = default;
};

}  // namespace sky

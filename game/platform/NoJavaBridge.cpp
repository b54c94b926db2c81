/*
 * Answers every call with a fixed error text, which leads AdvertisingSystem to its fallbacks.
 */
#include "game/platform/NoJavaBridge.h"

namespace sky {

std::string NoJavaBridge::CallActivity(const std::string&, const std::string&) {
    return "this build has no Java side";
}

}  // namespace sky

/*
 * Runs delayed calls as routines on the scene root, which must exist when the call is made.
 */
#include "game/root/Util.h"

#include "core/Time.h"
#include "game/root/CGame.h"
#include "log/Log.h"

namespace sky {
namespace {

Routine Delayed(std::function<void()> action, float delay) {
    float counter = 0.0f;
    for (;;) {
        counter += Time::unscaledDeltaTime();
        // Tested before the first wait, so a delay of 0 acts without waiting a frame.
        if (!(counter < delay)) break;
        co_await WaitFrame{};
    }
    action();
}

}  // namespace

void Util::CallWithDelay(std::function<void()> action, float delay) {
    CGame* root = CGame::Instance.get();
    if (!root) {
        log::Warn("CallWithDelay: no scene root; the call is dropped");
        return;
    }
    root->StartRoutine(Delayed(std::move(action), delay));
}

}  // namespace sky

/*
 * Runs an awaited child routine at once; the parent suspends only if the child did, and then holds
 * its handle for the scheduler.
 */
#include "Routine.h"

#include "Time.h"

namespace sky {

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
    Handle h = r.release();
    if (!h) return {true};
    h.promise().suspendedFrame = Time::frameCount();
    h.resume();
    if (h.done()) {
        if (h.promise().error) error = h.promise().error;
        h.destroy();
        return {true};
    }
    child = h;
    wait = Wait::Child;
    return {false};
}

}  // namespace sky

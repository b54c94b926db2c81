#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "Time.h"

namespace sky {

// Waits a routine can co_await.
struct WaitFrame {};                            // resume next frame
struct WaitSeconds { float seconds; };          // scaled game time
struct WaitRealSeconds { float seconds; };      // unscaled time
struct WaitEndOfFrame {};                       // after the late calls of this frame
struct WaitUntil { std::function<bool()> condition; };

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A delayed routine: a C++20 coroutine owned by a component and resumed by the engine.
class Routine {
public:
    enum class Wait { None, Frame, Seconds, RealSeconds, EndOfFrame, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        float remaining = 0.0f;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;  // a nested routine this one waits for
        std::exception_ptr error;
        std::uint64_t suspendedFrame = 0;  // a wait never completes in the frame it began

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always Suspend(Wait w) { wait = w; suspendedFrame = Time::frameCount(); return {}; }
        std::suspend_always await_transform(WaitFrame) { return Suspend(Wait::Frame); }
        std::suspend_always await_transform(WaitSeconds w) { remaining = w.seconds; return Suspend(Wait::Seconds); }
        std::suspend_always await_transform(WaitRealSeconds w) { remaining = w.seconds; return Suspend(Wait::RealSeconds); }
        std::suspend_always await_transform(WaitEndOfFrame) { return Suspend(Wait::EndOfFrame); }
        std::suspend_always await_transform(WaitUntil w) { condition = std::move(w.condition); return Suspend(Wait::Until); }
        // co_await another routine: it runs at once and this one resumes when it has finished.
        struct ChildAwaiter {
            bool finished;
            bool await_ready() const noexcept { return finished; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& r);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    void Reset() { if (h_) h_.destroy(); h_ = {}; }
    Handle h_;
};

}  // namespace sky

#pragma once
#include <chrono>
#include <cstdint>

namespace sky {

// Frame and physics time. Scaled time stops at time scale 0; unscaled time does not.
class Time {
public:
    static float deltaTime() { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step);
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double fixedTime() { return fixedTime_; }
    static std::uint64_t frameCount() { return frameCount_; }
    static bool inPhysicsStep() { return inPhysicsStep_; }
    // Most scaled time one frame may simulate; a slower frame slows the game down.
    static float maximumDeltaTime() { return maximumDeltaTime_; }

    static void Reset();

private:
    friend class Engine;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float maximumDeltaTime_ = 0.25f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline std::uint64_t frameCount_ = 0;
    static inline bool inPhysicsStep_ = false;
};

// The local wall clock; tests and replays may pin it.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static void Pin(TimePoint t);
    static void Unpin();
    static void Advance(std::chrono::system_clock::duration d);

private:
    static inline bool pinned_ = false;
    static inline TimePoint pinnedAt_{};
};

}  // namespace sky

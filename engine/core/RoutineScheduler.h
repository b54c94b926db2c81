#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Ref.h"
#include "Routine.h"

namespace sky {

class Component;

// Owns every running routine and resumes them at their phase of the frame.
class RoutineScheduler {
public:
    enum class Phase { Frame, EndOfFrame };

    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    void Stop(RoutineHandle handle);
    void StopNamed(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;
    std::size_t count() const;

    // Resumes routines whose wait is over. dt and unscaledDt are this frame's times.
    void Resume(Phase phase, float dt, float unscaledDt, std::uint64_t frame);
    void Clear();

private:
    struct Record {
        std::uint64_t id;
        Routine::Handle handle;
        Ref<Component> owner;
        std::string name;
        bool cancelled = false;
        bool running = false;
    };
    // Returns true when the routine has finished.
    bool Advance(Routine::Handle h, Phase phase, float dt, float unscaledDt, std::uint64_t frame);
    bool RunFirstStep(Record& r);
    void Sweep();

    std::vector<Record> records_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // >0 while resuming: removal waits for the sweep
};

}  // namespace sky

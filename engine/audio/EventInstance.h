#pragma once
#include <string_view>

#include <glm/vec3.hpp>

namespace sky {

enum class EventStopMode { Immediate, AllowFadeOut };

// One playing (or ready) sound event, owned by the event audio that made it.
class EventInstance {
public:
    virtual ~EventInstance() = default;
    virtual void Set3DPosition(const glm::vec3& position) = 0;
    virtual void SetParameter(std::string_view name, float value) = 0;
    virtual void Start() = 0;
    virtual void Stop(EventStopMode mode) = 0;
    virtual bool IsPlaying() const = 0;
    // The instance frees itself once it has stopped; the pointer must not be used after this.
    virtual void Release() = 0;
};

}  // namespace sky

#pragma once
#include <string_view>

#include <glm/vec3.hpp>

#include "audio/EventInstance.h"

namespace sky {

// Sound events by path ("event:/LowPerformance/Alarm_low").
class EventAudio {
public:
    virtual ~EventAudio() = default;
    // nullptr when the event cannot be played; every caller skips its sound then.
    // The instance stays owned by this object until its Release().
    virtual EventInstance* CreateInstance(std::string_view eventPath) = 0;
    // Fire and forget at a place in the world.
    virtual void PlayOneShot(std::string_view eventPath, const glm::vec3& position) = 0;
    // Once per frame, after the listener moved.
    virtual void Update() {}
};

}  // namespace sky

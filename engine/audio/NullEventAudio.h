#pragma once
#include "audio/EventAudio.h"

namespace sky {

// The event audio of this release: no event has a sound, so no instance is ever handed out.
class NullEventAudio final : public EventAudio {
public:
    EventInstance* CreateInstance(std::string_view eventPath) override;
    void PlayOneShot(std::string_view eventPath, const glm::vec3& position) override;
};

}  // namespace sky

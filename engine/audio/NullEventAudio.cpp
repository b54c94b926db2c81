/*
 * Answers sound requests with nothing: null instances and ignored one-shots.
 */
#include "audio/NullEventAudio.h"

namespace sky {

EventInstance* NullEventAudio::CreateInstance(std::string_view) { return nullptr; }

void NullEventAudio::PlayOneShot(std::string_view, const glm::vec3&) {}

}  // namespace sky

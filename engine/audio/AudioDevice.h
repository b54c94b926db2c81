#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "audio/AudioChannel.h"
#include "audio/AudioClip.h"

namespace sky {

// The sound output. When no device can be opened (servers, CI) the game runs silent:
// one log line says so, clips are still checked for presence, and playback does nothing.
// One device is open at a time; audio sources find it through Current().
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The open device, or nullptr.
    static AudioDevice* Current();

    bool silent() const { return silent_; }
    std::uint32_t epoch() const { return epoch_; }

    // Loads the clip at an asset path like "Sounds/BG" (under Resources::root()) once;
    // later calls share it.
    // nullptr with error filled when the path is refused or the file is missing or bad.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path, std::string* error = nullptr);
    // Forgets loaded clips that nothing else holds.
    void ReleaseUnusedClips();

    AudioChannel OpenChannel();
    // Pauses every voice (the app went to the background) or resumes them.
    void SetPaused(bool paused);

private:
    friend class AudioChannel;
    void ReleaseChannel(int index);

    bool silent_ = true;
    bool ownsMixer_ = false;
    std::uint32_t epoch_ = 0;
    std::vector<bool> channelUsed_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace sky

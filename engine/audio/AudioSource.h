#pragma once
#include <memory>
#include <string>

#include "audio/AudioChannel.h"
#include "audio/AudioClip.h"
#include "core/Component.h"

namespace sky {

// Plays one clip at a time through its own mixer voice of the current AudioDevice.
// Without a device (or with a silent one) every call does nothing and isPlaying() is false.
class AudioSource : public Component {
public:
    std::string clip;  // asset path, "Sounds/BG"; empty = nothing to play
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;  // 0..1
    bool playOnEnable = true;

    // Loads the clip when it changed and plays it from the start. A clip that cannot be
    // loaded is logged once per path and nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const;

    // Changing the clip stops the old one. The loop flag takes effect at the next Play().
    void SetClip(std::string path);
    void SetLoop(bool on) { loop = on; }
    void SetMute(bool on);
    void SetVolume(float v);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Prepare();

    AudioChannel channel_;
    std::shared_ptr<AudioClip> loaded_;
    std::string failedPath_;
};

}  // namespace sky

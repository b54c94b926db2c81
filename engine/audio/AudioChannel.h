#pragma once
#include <cstdint>
#include <memory>

namespace sky {

class AudioClip;
class AudioDevice;

// One mixer voice, held for as long as this object lives (an audio source owns one).
// A default-made channel, or one from a silent or closed device, does nothing.
class AudioChannel {
public:
    AudioChannel() = default;
    ~AudioChannel();
    AudioChannel(AudioChannel&& other) noexcept;
    AudioChannel& operator=(AudioChannel&& other) noexcept;
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Starts the clip from its beginning, replacing whatever this channel played.
    // A looping clip repeats without a gap (that is how music plays).
    void Play(std::shared_ptr<AudioClip> clip, bool loop);
    void Stop();
    bool IsPlaying() const;

    // 0..1; out-of-range values are clamped. Mute silences without stopping.
    void SetVolume(float volume);
    float volume() const { return volume_; }
    void SetMute(bool mute);
    bool mute() const { return mute_; }

    // True when this channel reaches a real mixer voice.
    bool live() const;

private:
    friend class AudioDevice;
    AudioChannel(int index, std::uint32_t epoch) : index_(index), epoch_(epoch) {}
    void ApplyVolume() const;
    void Release();

    int index_ = -1;
    std::uint32_t epoch_ = 0;
    float volume_ = 1.0f;
    bool mute_ = false;
    std::shared_ptr<AudioClip> clip_;  // kept while it may be playing
};

}  // namespace sky

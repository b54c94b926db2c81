/*
 * Wraps one mixer voice, named by its index and the epoch of the device that lent it. Calls that
 * reach the mixer first pass live(), so a channel that outlives its device goes quiet instead of
 * touching a voice of a newer one. Volume and mute are kept here and pushed to the mixer on each
 * change and before each play.
 */
#include "audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>

#include "audio/AudioClip.h"
#include "audio/AudioDevice.h"
#include "log/Log.h"

namespace sky {

AudioChannel::~AudioChannel() { Release(); }

AudioChannel::AudioChannel(AudioChannel&& other) noexcept
    : index_(other.index_), epoch_(other.epoch_), volume_(other.volume_), mute_(other.mute_),
      clip_(std::move(other.clip_)) {
    // Without this the moved-from object's destructor would give back a voice that now belongs to
    // this one.
    other.index_ = -1;
}

AudioChannel& AudioChannel::operator=(AudioChannel&& other) noexcept {
    if (this != &other) {
        Release();
        index_ = other.index_;
        epoch_ = other.epoch_;
        volume_ = other.volume_;
        mute_ = other.mute_;
        clip_ = std::move(other.clip_);
        other.index_ = -1;
    }
    return *this;
}

// The voice is halted before the clip is dropped, since dropping it may free the samples being
// played.
void AudioChannel::Release() {
    if (live()) AudioDevice::Current()->ReleaseChannel(index_);
    index_ = -1;
    clip_.reset();
}

bool AudioChannel::live() const {
    const AudioDevice* device = AudioDevice::Current();
    return index_ >= 0 && device && device->epoch() == epoch_;
}

void AudioChannel::Play(std::shared_ptr<AudioClip> clip, bool loop) {
    if (!live() || !clip || !clip->chunk()) return;
    if (clip->deviceEpoch() != epoch_) {
        log::Warn("sound clip '{}' was loaded for an earlier sound device; not played", clip->path());
        return;
    }
    ApplyVolume();
    if (Mix_PlayChannel(index_, clip->chunk(), loop ? -1 : 0) < 0) {
        log::Warn("sound clip '{}' cannot play: {}", clip->path(), Mix_GetError());
        return;
    }
    // Replaced after the mixer switched over, so the old samples outlive their playback; a failed
    // start keeps the old clip.
    clip_ = std::move(clip);
}

void AudioChannel::Stop() {
    if (live()) Mix_HaltChannel(index_);
}

bool AudioChannel::IsPlaying() const { return live() && Mix_Playing(index_) != 0; }

void AudioChannel::SetVolume(float volume) {
    // NaN would pass through clamp unchanged, so it becomes silence first.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioChannel::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioChannel::ApplyVolume() const {
    if (!live()) return;
    Mix_Volume(index_, mute_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

}  // namespace sky

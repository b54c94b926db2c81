/*
 * Connects a component's public settings to a mixer voice. Play goes through Prepare, which loads
 * the clip, obtains a voice and pushes volume and mute. Because settings are compared or applied
 * there, fields written directly, as data loading does, take effect at the next Play.
 */
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioDevice.h"
#include "core/GameObject.h"
#include "log/Log.h"

namespace sky {

bool AudioSource::Prepare() {
    AudioDevice* device = AudioDevice::Current();
    if (!device || clip.empty()) return false;
    // Reloads on a changed path, and also when the device was reopened, since the old samples
    // belong to the earlier epoch.
    if (!loaded_ || loaded_->path() != clip || loaded_->deviceEpoch() != device->epoch()) {
        loaded_.reset();
        std::string error;
        loaded_ = device->LoadClip(clip, &error);
        if (!loaded_) {
            // Buttons call Play on every tap; one line per bad path is enough.
            if (failedPath_ != clip) log::Error("audio source on '{}': {}", gameObject().path(), error);
            failedPath_ = clip;
            return false;
        }
        failedPath_.clear();
    }
    // A voice is taken on first use and kept between plays; a dead one is replaced.
    if (!channel_.live()) channel_ = device->OpenChannel();
    channel_.SetVolume(volume);
    channel_.SetMute(mute);
    return channel_.live();
}

void AudioSource::Play() {
    if (Prepare()) channel_.Play(loaded_, loop);
}

void AudioSource::Stop() { channel_.Stop(); }

bool AudioSource::isPlaying() const { return channel_.IsPlaying(); }

void AudioSource::SetClip(std::string path) {
    if (path == clip) return;
    Stop();
    clip = std::move(path);
}

void AudioSource::SetMute(bool on) {
    mute = on;
    channel_.SetMute(on);
}

void AudioSource::SetVolume(float v) {
    volume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    channel_.SetVolume(volume);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Assigning an empty channel releases the voice to the device.
void AudioSource::OnDestroy() { channel_ = AudioChannel(); }

}  // namespace sky

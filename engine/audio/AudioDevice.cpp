/*
 * Opens the mixer, caches clips by path and lends out voices by index. Each device that becomes
 * current takes a new epoch, which clips and channels carry so that leftovers from an earlier
 * device can be recognised. If opening fails the device still becomes current but stays silent:
 * clips are located without decoding, and channels come out dead.
 */
#include "audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if SKYHOOK_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#endif

#include "log/Log.h"

namespace sky {
namespace {

AudioDevice* g_current = nullptr;
// Incremented before use, so 0 never names a current device until the counter wraps.
std::uint32_t g_lastEpoch = 0;
constexpr int kChannelStep = 16;

#if SKYHOOK_ALSA
// ALSA prints a screenful to stderr when there is no card; SDL loads the same library, so its
// complaints come here and go to the log file only. Our own line says what it means.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    log::Debug("ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text, err ? ": " : "",
               err ? snd_strerror(err) : "");
}

// A null handler puts ALSA's default one back.
void QuietAlsa(bool on) { snd_lib_error_set_handler(on ? AlsaToLog : nullptr); }
#else
void QuietAlsa(bool) {}
#endif

}  // namespace

AudioDevice* AudioDevice::Current() { return g_current; }

AudioDevice::AudioDevice() {
    if (g_current) {
        log::Warn("a sound device is already open; this one runs silent");
        return;
    }
    // Set before the mixer is opened, so a silent device is also found through Current() and can
    // check clip paths.
    g_current = this;
    epoch_ = ++g_lastEpoch;
    QuietAlsa(true);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warn("no sound device could be opened ({}); the game runs silent", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::Warn("no sound device could be opened ({}); the game runs silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    ownsMixer_ = true;
    silent_ = false;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log::Warn("the sound mixer cannot decode OGG ({}); only WAV clips will play", Mix_GetError());
    channelUsed_.assign(kChannelStep, false);
    Mix_AllocateChannels(kChannelStep);
}

// Current() is cleared first, so channels destroyed later find no device and leave the mixer
// alone. Voices are halted before the cache lets go of the samples they read. Clips held elsewhere
// live on past the close.
AudioDevice::~AudioDevice() {
    if (g_current == this) {
        g_current = nullptr;
        QuietAlsa(false);
    }
    if (!ownsMixer_) return;
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> AudioDevice::LoadClip(std::string_view path, std::string* error) {
    const std::string key(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    auto clip = AudioClip::Load(path, !silent_, epoch_, error);
    // Failures are not cached, so a later call tries the file again. The key is the text as given:
    // "Sounds/BG" and "Sounds/BG.ogg" make two entries.
    if (clip) clips_.emplace(key, clip);
    return clip;
}

void AudioDevice::ReleaseUnusedClips() {
    // A count of 1 means the cache is the sole holder.
    std::erase_if(clips_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

AudioChannel AudioDevice::OpenChannel() {
    if (silent_) return AudioChannel();
    for (std::size_t i = 0; i < channelUsed_.size(); ++i) {
        if (!channelUsed_[i]) {
            channelUsed_[i] = true;
            return AudioChannel(static_cast<int>(i), epoch_);
        }
    }
    // With all 16 voices taken, the new index is 16 and the pool grows to 32; indices already lent
    // out stay valid.
    const int index = static_cast<int>(channelUsed_.size());
    channelUsed_.resize(channelUsed_.size() + kChannelStep, false);
    Mix_AllocateChannels(static_cast<int>(channelUsed_.size()));
    channelUsed_[static_cast<std::size_t>(index)] = true;
    return AudioChannel(index, epoch_);
}

void AudioDevice::ReleaseChannel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= channelUsed_.size()) return;
    Mix_HaltChannel(index);
    // The next owner of the voice must not inherit this one's volume.
    Mix_Volume(index, MIX_MAX_VOLUME);
    channelUsed_[static_cast<std::size_t>(index)] = false;
}

void AudioDevice::SetPaused(bool paused) {
    if (silent_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace sky

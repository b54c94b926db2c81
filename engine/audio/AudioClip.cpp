/*
 * Finds a sound file under the asset root, decodes it when asked, and works out its length from
 * the decoded bytes. Load returns null with the error filled on failure, and otherwise hands out a
 * shared clip that owns its chunk until the last holder lets go.
 */
#include "audio/AudioClip.h"

#include <SDL_mixer.h>

#include "core/Resources.h"
#include "log/Log.h"

namespace sky {

std::filesystem::path AudioClip::Resolve(std::string_view path, std::string* error) {
    const std::string ext = std::filesystem::path(path).extension().string();
    const bool named = ext == ".ogg" || ext == ".wav";
    // "Sounds/BG.wav" is looked up as written, while "Sounds/BG" tries both endings. Another
    // ending, as in "BG.v2", counts as part of the name.
    auto file = named ? Resources::Resolve(path, {""}) : Resources::Resolve(path, {".ogg", ".wav"});
    if (file) return *file;
    if (error) *error = fmt::format("sound clip '{}': {}", path, file.message());
    return {};
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path, bool decode, std::uint32_t deviceEpoch,
                                           std::string* error) {
    std::filesystem::path file = Resolve(path, error);
    if (file.empty()) return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (decode) {
        chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            if (error) *error = fmt::format("sound clip '{}' ({}) cannot be decoded: {}", path, file.string(), Mix_GetError());
            return nullptr;
        }
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::string(path), std::move(file), chunk, deviceEpoch));
}

AudioClip::AudioClip(std::string path, std::filesystem::path file, Mix_Chunk* chunk, std::uint32_t epoch)
    : path_(std::move(path)), file_(std::move(file)), chunk_(chunk), epoch_(epoch) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (chunk_ && Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        // The mixer converts samples to its output format on load, so that format gives the size:
        // 16-bit stereo is 4 bytes per frame, and 176400 bytes at 44100 Hz last 1 second.
        const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        length_ = static_cast<float>(chunk_->alen) / static_cast<float>(bytesPerFrame * freq);
    }
}

// Freeing after the mixer closed is safe: SDL_mixer then only releases the samples.
AudioClip::~AudioClip() { Mix_FreeChunk(chunk_); }

}  // namespace sky

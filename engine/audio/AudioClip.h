#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace sky {

// A decoded sound held in memory, loaded by asset path ("Sounds/BG").
class AudioClip {
public:
    // Finds path under the asset root (Resources), trying ".ogg" then ".wav" unless the path
    // names one of them. Paths that could leave the root ("..", absolute) are refused. With
    // decode off (no sound device) only the file's presence is checked.
    static std::shared_ptr<AudioClip> Load(std::string_view path, bool decode, std::uint32_t deviceEpoch,
                                           std::string* error);
    // The file a clip path stands for, or empty with error filled.
    static std::filesystem::path Resolve(std::string_view path, std::string* error);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    // Seconds; 0 when the clip was not decoded.
    float length() const { return length_; }
    // nullptr when not decoded.
    Mix_Chunk* chunk() const { return chunk_; }
    // The device the samples were converted for; a clip from an earlier device is not played.
    std::uint32_t deviceEpoch() const { return epoch_; }

private:
    AudioClip(std::string path, std::filesystem::path file, Mix_Chunk* chunk, std::uint32_t epoch);

    std::string path_;
    std::filesystem::path file_;
    Mix_Chunk* chunk_;
    std::uint32_t epoch_;
    float length_ = 0.0f;
};

}  // namespace sky

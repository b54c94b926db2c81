#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Expected.h"

namespace sky {

// A GL 2D texture. Needs the GL context that made it to be current when destroyed.
class Texture {
public:
    // channels 1 (red), 3 or 4. Rows bottom first as GL wants them.
    static std::shared_ptr<Texture> FromPixels(int width, int height, int channels, const std::uint8_t* pixels,
                                               bool linear = true, bool repeat = true);
    // PNG, JPEG, TGA... through stb_image; the error names the file.
    static Expected<std::shared_ptr<Texture>> Load(const std::filesystem::path& file);
    // An empty RGBA8 texture to render into.
    static std::shared_ptr<Texture> Empty(int width, int height, bool linear = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Re-uploads a one-channel texture whole (used by glyph atlases).
    void UpdateRed(int width, int height, const std::uint8_t* pixels) { Update(width, height, 1, pixels); }
    // Re-uploads the texture whole; channels as for FromPixels.
    void Update(int width, int height, int channels, const std::uint8_t* pixels);

private:
    Texture() = default;
    unsigned id_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace sky

#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <glm/glm.hpp>
#include <stb/stb_image_write.h>

#include "core/Resources.h"

namespace sky::test {

// A throw-away asset folder of small PNGs for sprite tests; the asset root points at it
// while alive.
//   Flag 4 x 2: top row red, red, green, green; bottom row white, white, blue, blue.
//   Icons/Dot 3 x 3 grey.  Photo 64 x 32: left half magenta, right half cyan.
//   Huge 2100 x 4 (too wide for an atlas page).  Broken: not a PNG.
class SpriteArt {
public:
    SpriteArt() : previous_(Resources::root()) {
        root_ = std::filesystem::temp_directory_path() / ("skyhook_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Sprites" / "Icons");
        Write("Flag", 4, 2, [](int x, int y) {
            if (y == 0) return x < 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 255, 0, 255);
            return x < 2 ? glm::u8vec4(255, 255, 255, 255) : glm::u8vec4(0, 0, 255, 255);
        });
        Write("Icons/Dot", 3, 3, [](int, int) { return glm::u8vec4(128, 128, 128, 255); });
        Write("Photo", 64, 32, [](int x, int) { return x < 32 ? glm::u8vec4(255, 0, 255, 255) : glm::u8vec4(0, 255, 255, 255); });
        Write("Huge", 2100, 4, [](int, int) { return glm::u8vec4(255); });
        std::ofstream(root_ / "Sprites" / "Broken.png") << "not a picture";
        Resources::SetRoot(root_);
    }
    ~SpriteArt() {
        Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    SpriteArt(const SpriteArt&) = delete;
    SpriteArt& operator=(const SpriteArt&) = delete;

    // A w x h PNG of Sprites/name; colour(x, y) with y counted from the top row.
    template <class F>
    void Write(const std::string& name, int w, int h, F colour) {
        std::vector<glm::u8vec4> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = colour(x, y);
        stbi_flip_vertically_on_write(0);  // the renderer's screenshots turn it on
        stbi_write_png((root_ / "Sprites" / (name + ".png")).string().c_str(), w, h, 4, px.data(), w * 4);
    }

private:
    std::filesystem::path root_, previous_;
};

}  // namespace sky::test

#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Expected.h"
#include "render/UiPicture.h"
#include "ui/Sprite.h"

namespace sky {

// PNGs of the asset folder's Sprites/ by name ("Photos/Mission1" is Sprites/Photos/Mission1.png).
// Sprites are packed into shared pages so images batch with shapes; a page is added only
// when none has room. Whole pictures (for RawImage) are kept apart, unpacked. Entries live
// as long as the process, so pointers to them stay valid.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kGutter = 2;  // edge pixels repeated around each sprite so filtering does not bleed
    static constexpr int kMaxPictureSize = 8192;

    static SpriteAtlas& Shared();
    SpriteAtlas();
    ~SpriteAtlas();

    // Loads and packs on first use; the error names the sprite and the reason.
    Expected<const Sprite*> Find(std::string_view name);
    Expected<const UiPicture*> Picture(std::string_view name);

    size_t pageCount() const { return pages_.size(); }
    const UiPicture& page(size_t i) const;

private:
    struct Page;
    struct Decoded;
    Expected<std::filesystem::path> Resolve(std::string_view name) const;

    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;  // by file
    std::unordered_map<std::string, std::unique_ptr<UiPicture>> pictures_;
};

}  // namespace sky

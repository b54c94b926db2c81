/*
 * Turns sprite names into pixels in memory, loading each file on first request and answering later
 * ones from a map. Both lookups resolve the name to a file, use its normalized path as the key and
 * decode it with stb_image. Find then copies the pixels into a shared page and returns their place
 * on it, while Picture keeps them in a buffer of their own. A failed load stores nothing, so the
 * next request tries the file again.
 */
#include "ui/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_rect_pack.h>

#include "core/Resources.h"

namespace sky {

// The packer keeps pointers into nodes and into itself, so a Page must not be moved or its nodes
// resized after construction. That is why pages_ holds them by unique_ptr.
struct SpriteAtlas::Page {
    UiPicture picture;
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;

    Page() {
        picture.width = picture.height = kPageSize;
        picture.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        nodes.resize(kPageSize);
        stbrp_init_target(&packer, kPageSize, kPageSize, nodes.data(), static_cast<int>(nodes.size()));
    }
};

namespace {

// Frees the decoded pixels on every way out of the caller. A copy would free them twice, so it is
// passed by reference.
struct Pixels {
    int w = 0, h = 0;
    stbi_uc* data = nullptr;
    ~Pixels() { stbi_image_free(data); }
};

Expected<void> Decode(const std::filesystem::path& file, std::string_view name, int limit, Pixels& out) {
    const std::string where = "sprite '" + std::string(name) + "'";
    int w = 0, h = 0, n = 0;
    if (!stbi_info(file.string().c_str(), &w, &h, &n))
        return Problem(where + " (" + file.string() + "): " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read"));
    // The size comes from the file's header, so an oversized picture is refused before its pixels
    // are decoded.
    if (w > limit || h > limit)
        return Problem(where + " is " + std::to_string(w) + " x " + std::to_string(h) + ", larger than " + std::to_string(limit) +
                       " x " + std::to_string(limit) + (limit < SpriteAtlas::kMaxPictureSize ? "; show it with a RawImage" : ""));
    // Flipped so that row 0 is the bottom one, matching the bottom-left origin of Sprite's uv.
    stbi_set_flip_vertically_on_load(1);
    out.data = stbi_load(file.string().c_str(), &out.w, &out.h, &n, 4);
    if (!out.data)
        return Problem(where + " (" + file.string() + "): " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot decode"));
    return {};
}

}  // namespace

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() = default;
// Defaulted here because destroying pages_ needs the complete Page type, which the header only
// declares.
SpriteAtlas::~SpriteAtlas() = default;

const UiPicture& SpriteAtlas::page(size_t i) const { return pages_.at(i)->picture; }

Expected<std::filesystem::path> SpriteAtlas::Resolve(std::string_view name) const {
    if (name.empty()) return Problem("empty sprite name");
    if (!Resources::IsSafeRelative(name)) return Problem("sprite '" + std::string(name) + "' is outside the assets");
    auto file = Resources::Resolve("Sprites/" + std::string(name), {".png"});
    if (!file) return Problem("no sprite '" + std::string(name) + "' (no Sprites/" + std::string(name) + ".png under " +
                              Resources::root().string() + ")");
    return file;
}

Expected<const Sprite*> SpriteAtlas::Find(std::string_view name) {
    auto file = Resolve(name);
    if (!file) return file.error();
    const std::string key = file->lexically_normal().string();
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.get();

    Pixels px;
    // The limit is 2048 - 2 * 2 = 2044, so a sprite with its gutters fits an empty page and the
    // packing on a new page below has room.
    if (auto ok = Decode(*file, name, kPageSize - 2 * kGutter, px); !ok) return ok.error();
    stbrp_rect want{};
    want.w = px.w + 2 * kGutter;
    want.h = px.h + 2 * kGutter;
    Page* page = nullptr;
    for (auto& p : pages_) {
        // Packing writes into the rect, so each page is tried with a fresh copy.
        stbrp_rect r = want;
        if (stbrp_pack_rects(&p->packer, &r, 1) && r.was_packed) {
            want = r;
            page = p.get();
            break;
        }
    }
    if (!page) {
        page = pages_.emplace_back(std::make_unique<Page>()).get();
        stbrp_pack_rects(&page->packer, &want, 1);
    }

    // The picture with its edge rows and columns repeated into the gutter.
    UiPicture& pic = page->picture;
    for (int y = -kGutter; y < px.h + kGutter; ++y) {
        // Clamping makes the gutter: y = -2 and y = -1 both read row 0, and the two rows past the
        // top read row px.h - 1.
        const int sy = std::clamp(y, 0, px.h - 1);
        for (int x = -kGutter; x < px.w + kGutter; ++x) {
            const int sx = std::clamp(x, 0, px.w - 1);
            const size_t to = (static_cast<size_t>(want.y + kGutter + y) * pic.width + static_cast<size_t>(want.x + kGutter + x)) * 4;
            std::memcpy(&pic.rgba[to], &px.data[(static_cast<size_t>(sy) * px.w + sx) * 4], 4);
        }
    }
    ++pic.version;

    auto sprite = std::make_unique<Sprite>();
    sprite->page = &pic;
    sprite->size = {px.w, px.h};
    const glm::vec2 origin(static_cast<float>(want.x + kGutter), static_cast<float>(want.y + kGutter));
    // The uv leave the gutter out. A 100 x 50 sprite packed at (0, 0) runs from 2 / 2048 to 102 /
    // 2048 across and to 52 / 2048 up.
    sprite->uvMin = origin / static_cast<float>(kPageSize);
    sprite->uvMax = (origin + glm::vec2(sprite->size)) / static_cast<float>(kPageSize);
    return sprites_.emplace(key, std::move(sprite)).first->second.get();
}

// A file requested through both Find and Picture is decoded twice and held in both places, since
// the two maps are separate.
Expected<const UiPicture*> SpriteAtlas::Picture(std::string_view name) {
    auto file = Resolve(name);
    if (!file) return file.error();
    const std::string key = file->lexically_normal().string();
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second.get();
    Pixels px;
    if (auto ok = Decode(*file, name, kMaxPictureSize, px); !ok) return ok.error();
    auto pic = std::make_unique<UiPicture>();
    pic->width = px.w;
    pic->height = px.h;
    pic->rgba.assign(px.data, px.data + static_cast<size_t>(px.w) * px.h * 4);
    pic->version = 1;
    return pictures_.emplace(key, std::move(pic)).first->second.get();
}

}  // namespace sky

/*
 * Finds a font file by name, loads it once and owns it from then on. Returned pointers stay good
 * for the library's lifetime, as no entry is removed.
 */
#include "render/FontLibrary.h"

#include "log/Log.h"
#include "render/Font.h"

#ifndef SKYHOOK_ASSET_DIR
#define SKYHOOK_ASSET_DIR "assets"
#endif

namespace sky {

FontLibrary::FontLibrary(std::filesystem::path fontDir) : dir_(std::move(fontDir)) {}

std::filesystem::path FontLibrary::DefaultDirectory() { return std::filesystem::path(SKYHOOK_ASSET_DIR) / "Fonts"; }

Font* FontLibrary::Get(std::string_view name) {
    std::string key(name);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    std::unique_ptr<Font> font;
    // Stands when none of the three files exists; a failed load replaces it with its own message.
    std::string error = "no file " + key + ".ttf, .otf or .ttc in " + dir_.string();
    for (const char* ext : {".ttf", ".otf", ".ttc"}) {
        auto file = dir_ / (key + ext);
        if (!std::filesystem::exists(file)) continue;
        auto loaded = Font::Load(file);
        if (loaded) font = std::move(*loaded);
        else error = loaded.message();
        // The first existing file decides: a broken .ttf is not followed by a try at the .otf.
        break;
    }
    if (!font) log::Error("FontLibrary: cannot load font \"{}\": {}", key, error);
    // A failure is stored as null, so a file added later under that name is not picked up.
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace sky

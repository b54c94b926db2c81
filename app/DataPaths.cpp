/*
 * Finds the asset and data folders, each with a fallback when the system gives no answer.
 */
#include "DataPaths.h"

#include <SDL.h>

namespace fs = std::filesystem;

fs::path DefaultAssetDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A program in /usr/bin tries /usr/bin/assets first, then /usr/share/skyhook/assets.
        for (fs::path candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/skyhook/assets"})
            if (fs::is_directory(candidate, ec)) return candidate;
    }
    return SKYHOOK_SOURCE_ASSETS;
}

fs::path DefaultDataDir() {
    // These two names decide where players' saves live: never change them.
    char* pref = SDL_GetPrefPath("Skyhook", "Skyhook");
    if (!pref) return fs::current_path() / "skyhook-data";
    fs::path p(pref);
    SDL_free(pref);
    return p;
}

/*
 * Maps resource names to files below one process-wide root and reads them. Both lookups pass
 * through IsSafeRelative before touching the disk, and a file that can't be found or opened comes
 * back as a Problem.
 */
#include "Resources.h"

#include <fstream>
#include <sstream>

namespace sky {
namespace {
std::filesystem::path& RootRef() {
    static std::filesystem::path root = "assets";
    return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }
const std::filesystem::path& Resources::root() { return RootRef(); }

bool Resources::IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    std::filesystem::path p(path);
    // Any ".." part is refused, even in a/../b, which would stay inside.
    for (const auto& part : p)
        if (part == ".." || part.string().find('\\') != std::string::npos) return false;
    return true;
}

Expected<std::filesystem::path> Resources::Resolve(std::string_view path, std::initializer_list<std::string_view> exts) {
    const std::string name(path);
    if (!IsSafeRelative(path)) return Problem("resource path '" + name + "' is outside the assets");
    std::filesystem::path base = root() / std::filesystem::path(path);
    for (std::string_view ext : exts) {
        std::filesystem::path candidate = base;
        // Appends the text as it is, so Sounds/Btn with .wav gives Sounds/Btn.wav. The first
        // extension in the list that matches wins.
        candidate += std::string(ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return Problem("no resource '" + name + "' under " + root().string());
}

Expected<std::string> Resources::ReadText(std::string_view path, std::string_view ext) {
    auto file = Resolve(path, {ext});
    if (!file) return file.error();
    std::ifstream in(*file, std::ios::binary);
    if (!in) return Problem("cannot read " + file->string());
    std::ostringstream ss;
    // An empty file sets the fail bit on ss here, yet str() still returns an empty string, so it
    // is not an error.
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace sky

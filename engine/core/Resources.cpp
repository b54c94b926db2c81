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
    for (const auto& part : p)
        if (part == ".." || part.string().find('\\') != std::string::npos) return false;
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::initializer_list<std::string_view> exts,
                                                        std::string* error) {
    if (!IsSafeRelative(path)) {
        if (error) *error = "resource path '" + std::string(path) + "' is outside the assets";
        return std::nullopt;
    }
    std::filesystem::path base = root() / std::filesystem::path(path);
    for (std::string_view ext : exts) {
        std::filesystem::path candidate = base;
        candidate += std::string(ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    if (error) *error = "no resource '" + std::string(path) + "' under " + root().string();
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view ext, std::string* error) {
    auto file = Resolve(path, {ext}, error);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file->string();
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace sky

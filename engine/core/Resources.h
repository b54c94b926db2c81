#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Expected.h"

namespace sky {

// Files of the release, looked up by path under the asset root only.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    // "Sounds/Btn" with the first extension that exists. A path that would leave the
    // asset root (absolute, or through "..") is refused with an error.
    static Expected<std::filesystem::path> Resolve(std::string_view path, std::initializer_list<std::string_view> extensions);
    static Expected<std::string> ReadText(std::string_view path, std::string_view extension);
    static bool IsSafeRelative(std::string_view path);
};

}  // namespace sky

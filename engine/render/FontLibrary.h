#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sky {

class Font;

// Fonts by name from the asset folder's Fonts/ ("SkyhookSans" for Latin and Cyrillic,
// "SkyhookCJK" for Chinese, Japanese and Korean). Each face loads once.
class FontLibrary {
public:
    static constexpr const char* kLatin = "SkyhookSans";
    static constexpr const char* kCjk = "SkyhookCJK";

    explicit FontLibrary(std::filesystem::path fontDir);
    // The folder of the build's assets (assets/Fonts).
    static std::filesystem::path DefaultDirectory();

    // nullptr when there is no such font; the reason is logged once per name.
    Font* Get(std::string_view name);
    const std::filesystem::path& directory() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;  // null entry: failed before
};

}  // namespace sky

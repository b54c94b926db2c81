#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Expected.h"
#include "game/localisation/Language.h"

namespace sky {

// Reads text tables: one UTF-8 JSON object per language, key to text, in the order written.
// Strict: anything but a flat object of strings, or a key written twice, fails the load.
class TextTableLoader {
public:
    // The folder of the build's tables (assets/Text).
    static std::filesystem::path DefaultDirectory();

    // file names the source in errors.
    static Expected<Language> Parse(std::string_view json, Language::eLanguage id, const std::string& file);
    static Expected<Language> LoadFile(const std::filesystem::path& file, Language::eLanguage id);
    // Every table the folder holds, named "<IdName>.json", in id order; a language without a file is
    // left out. The first bad table fails the whole load.
    static Expected<std::vector<Language>> LoadDirectory(const std::filesystem::path& dir);
};

}  // namespace sky

#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Expected.h"

namespace sky {

// A glyph's place in the atlas and its metrics, in atlas pixels at the font's base size.
struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // atlas rectangle; w = 0 for blank glyphs (space)
    float xoff = 0, yoff = 0;        // top-left corner from the pen, y pointing down
    float advance = 0;
};

// A TrueType face with a signed-distance glyph atlas filled on first use of each glyph,
// so a CJK face costs only the glyphs the text needs.
class Font {
public:
    static constexpr float kBaseSize = 32.0f;  // em height the atlas is rendered at
    static constexpr int kPadding = 5;         // distance-field reach in atlas pixels
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kMaxAtlasHeight = 4096;

    // The error names the file when it is missing or no font.
    static Expected<std::unique_ptr<Font>> Load(const std::filesystem::path& file);
    ~Font();

    const std::string& name() const { return name_; }
    bool HasGlyph(std::uint32_t codepoint) const;
    // Rasterises the glyph on first use. A code point the face lacks gets the face's
    // missing-glyph box.
    const Glyph& GetGlyph(std::uint32_t codepoint);

    float ascent() const { return ascent_; }    // above the baseline, base-size pixels
    float descent() const { return descent_; }  // below the baseline (negative)
    float lineGap() const { return lineGap_; }

    int atlasWidth() const { return kAtlasWidth; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<std::uint8_t>& atlasPixels() const { return atlas_; }  // one byte per texel
    // Bumped whenever the atlas pixels change.
    unsigned atlasVersion() const { return atlasVersion_; }
    size_t glyphCount() const { return glyphs_.size(); }

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::vector<std::uint8_t> atlas_;
    int atlasHeight_ = 256;
    unsigned atlasVersion_ = 0;
    float scale_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool atlasFullReported_ = false;
};

}  // namespace sky

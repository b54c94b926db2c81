/*
 * Loads a font through stb_truetype and builds its distance-field atlas one glyph at a time. Load
 * reads the file, takes the metrics and sets up the packer; GetGlyph then rasterises, packs and
 * copies each new code point and remembers the result. Users of the atlas watch atlasVersion to
 * learn that the pixels, and perhaps the height, have changed.
 */
#include "render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "log/Log.h"

namespace sky {

// info points into data and packer into nodes, so neither vector may be resized once stb has been
// initialised with it.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

Expected<std::unique_ptr<Font>> Font::Load(const std::filesystem::path& file) {
    auto fail = [&](const std::string& why) { return LoadError{"font " + file.string(), {}, {}, why}; };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open the file");
    std::unique_ptr<Font> f(new Font());
    f->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto& d = f->impl_->data;
    // Finding the offset reads a four-byte tag, so shorter files are turned away first.
    int offset = d.size() >= 4 ? stbtt_GetFontOffsetForIndex(d.data(), 0) : -1;  // .ttc: first face
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, d.data(), offset)) return fail("not a TrueType font");
    f->name_ = file.stem().string();
    // This scale fits ascender to descender into kBaseSize, so ascent_ - descent_ comes to 32.
    f->scale_ = stbtt_ScaleForPixelHeight(&f->impl_->info, kBaseSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->impl_->info, &asc, &desc, &gap);
    f->ascent_ = static_cast<float>(asc) * f->scale_;
    f->descent_ = static_cast<float>(desc) * f->scale_;
    f->lineGap_ = static_cast<float>(gap) * f->scale_;
    f->impl_->nodes.resize(kAtlasWidth);
    // The packer gets the full permitted height at once, while atlas_ starts smaller and grows in
    // GetGlyph. One node per column lets it place rectangles at exact widths.
    stbrp_init_target(&f->impl_->packer, kAtlasWidth, kMaxAtlasHeight, f->impl_->nodes.data(),
                      static_cast<int>(f->impl_->nodes.size()));
    f->atlas_.assign(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(f->atlasHeight_), 0);
    return f;
}

bool Font::HasGlyph(std::uint32_t cp) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

const Glyph& Font::GetGlyph(std::uint32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    Glyph g;
    int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &adv, &lsb);
    g.advance = static_cast<float>(adv) * scale_;
    int w = 0, h = 0, xo = 0, yo = 0;
    // The outline sits at 128 and the value falls by 128 / 5 = 25.6 per pixel, reaching 0 five
    // pixels outside. The returned size includes that padding.
    unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, scale_, index, kPadding, 128,
                                           128.0f / static_cast<float>(kPadding), &w, &h, &xo, &yo);
    if (sdf) {
        stbrp_rect r{};
        r.w = w + 1;  // one texel gap so linear filtering never bleeds between glyphs
        r.h = h + 1;
        if (stbrp_pack_rects(&impl_->packer, &r, 1) && r.was_packed) {
            // Doubling keeps the width, so glyphs already copied stay where they are. A glyph at y
            // = 250 with h = 40 ends at 290 and takes the height from 256 to 512.
            while (r.y + h > atlasHeight_) {
                atlasHeight_ *= 2;
                atlas_.resize(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(atlasHeight_), 0);
            }
            for (int row = 0; row < h; ++row)
                std::copy_n(sdf + row * w, w, atlas_.begin() + (r.y + row) * kAtlasWidth + r.x);
            g.x = r.x; g.y = r.y; g.w = w; g.h = h;
            g.xoff = static_cast<float>(xo);
            g.yoff = static_cast<float>(yo);
            ++atlasVersion_;
        } else if (!atlasFullReported_) {
            atlasFullReported_ = true;
            log::Warn("Font {}: glyph atlas is full; further new glyphs stay blank", name_);
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    // Blank and unpacked glyphs are stored too, with w = 0 and their advance, so they are not
    // tried again. References into the map survive later insertions.
    return glyphs_.emplace(cp, g).first->second;
}

}  // namespace sky

/*
 * Keeps one text layout together with the inputs it was built from. Get first settles the font,
 * then compares the other inputs and rebuilds on a difference. The returned pointer refers to the
 * member, so the next rebuild overwrites what it shows.
 */
#include "render/CachedTextLayout.h"

#include "render/FontLibrary.h"

namespace sky {

const TextLayout* CachedTextLayout::Get(FontLibrary& fonts, const std::string& font, const std::string& text, float size,
                                        TextAnchor anchor, TextAlignment alignment, float lineSpacing, Font*& fontOut) {
    // A null font_ is asked for again even when the name is unchanged, which also covers the first
    // call.
    if (builtFont_ != font || !font_) {
        font_ = fonts.Get(font);
        builtFont_ = font;
        // Forces a rebuild for the new font even if the other inputs match; this relies on -1 not
        // being a requested size.
        builtSize_ = -1;
    }
    fontOut = font_;
    if (!font_) return nullptr;
    if (builtText_ != text || builtSize_ != size || builtSpacing_ != lineSpacing || builtAnchor_ != anchor ||
        builtAlignment_ != alignment) {
        layout_ = TextLayout::Build(*font_, text, size, anchor, alignment, lineSpacing);
        builtText_ = text;
        builtSize_ = size;
        builtSpacing_ = lineSpacing;
        builtAnchor_ = anchor;
        builtAlignment_ = alignment;
    }
    return &layout_;
}

}  // namespace sky

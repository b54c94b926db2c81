#include "render/scene/TextMesh.h"

#include <algorithm>

#include "render/FontLibrary.h"

namespace sky {

const TextLayout* TextMesh::Layout(FontLibrary& fonts, Font*& fontOut) {
    if (builtFont_ != font || !font_) {
        font_ = fonts.Get(font);
        builtFont_ = font;
        builtSize_ = -1;
    }
    fontOut = font_;
    if (!font_) return nullptr;
    if (builtText_ != text || builtSize_ != characterSize || builtSpacing_ != lineSpacing || builtAnchor_ != anchor ||
        builtAlignment_ != alignment) {
        layout_ = TextLayout::Build(*font_, text, characterSize, anchor, alignment, lineSpacing);
        builtText_ = text;
        builtSize_ = characterSize;
        builtSpacing_ = lineSpacing;
        builtAnchor_ = anchor;
        builtAlignment_ = alignment;
    }
    return &layout_;
}

void TextMesh::OnEnable() { all_.push_back(this); }
void TextMesh::OnDisable() { std::erase(all_, this); }

}  // namespace sky

/*
 * Lays out world text through a cached layout and keeps the list of enabled texts that the render
 * system walks.
 */
#include "render/scene/TextMesh.h"

#include <algorithm>

#include "render/FontLibrary.h"

namespace sky {

const TextLayout* TextMesh::Layout(FontLibrary& fonts, Font*& fontOut) {
    return layout_.Get(fonts, font, text, characterSize, anchor, alignment, lineSpacing, fontOut);
}

void TextMesh::OnEnable() { all_.push_back(this); }
void TextMesh::OnDisable() { std::erase(all_, this); }

}  // namespace sky

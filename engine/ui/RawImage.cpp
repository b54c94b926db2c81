/*
 * Draws a single textured quad over the rect. Build takes a texture set by code first, else the
 * picture looked up by name, and uses its pixel size for the aspect fit. The lookup is cached
 * against the last name, so the atlas is asked again only when the name changes.
 */
#include "ui/RawImage.h"

#include "core/GameObject.h"
#include "log/Log.h"
#include "render/Texture.h"
#include "render/UiPicture.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/SpriteAtlas.h"
#include "ui/UiMesh.h"
#include "ui/UiNode.h"

namespace sky {

const UiPicture* RawImage::ResolvedPicture(const UiNode& node) {
    if (texture != resolvedName_) {
        // Stored before the lookup, so a failing name is not searched for and logged again on
        // every build.
        resolvedName_ = texture;
        resolved_ = nullptr;
        if (!texture.empty()) {
            auto found = SpriteAtlas::Shared().Picture(texture);
            if (found) resolved_ = *found;
            else log::Warn("RawImage on '{}': {}; drawing nothing", node.object ? node.object->path() : "?", found.message());
        }
    }
    return resolved_;
}

void RawImage::Build(UiMesh& mesh, const UiNode& node, FontLibrary&) {
    UiMesh::Source source;
    glm::vec2 size(0.0f);
    if (target_) {
        source.texture = target_.get();
        size = {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
    } else if (const UiPicture* pic = ResolvedPicture(node)) {
        source.picture = pic;
        size = {static_cast<float>(pic->width), static_cast<float>(pic->height)};
    } else {
        return;
    }
    const RectTransform& rt = *node.rect;
    const UiRect rect = preserveAspect ? Image::Fit(rt.rect(), size) : rt.rect();
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    Color tint = color * stateTint;
    tint.a *= node.alpha;
    if (tint.a <= 0.0f) return;
    const glm::vec4 c = tint;
    const glm::vec2 lo = rect.min, hi = rect.max();
    // Corners and texture coordinates run in the same order from rect.min, so the two lists must
    // change together.
    mesh.AddImageQuad(source, {rt.ToScreen(lo), rt.ToScreen({hi.x, lo.y}), rt.ToScreen(hi), rt.ToScreen({lo.x, hi.y})},
                      {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}, {c, c, c, c});
}

}  // namespace sky

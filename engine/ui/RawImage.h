#pragma once
#include <memory>
#include <string>

#include "ui/UiGraphic.h"

namespace sky {

class Texture;
struct UiPicture;

// A whole texture stretched over the rect, in a draw call of its own: a PNG of the asset
// folder's Sprites/ by name, or a texture code hands over (a render target's colour, for
// previews). The tint multiplies it.
class RawImage : public UiGraphic {
public:
    // "Photos/Mission1" for assets/Sprites/Photos/Mission1.png. Code may change it: a name that
    // does not load is logged once and nothing is drawn. A texture set by code wins.
    std::string texture;
    bool preserveAspect = false;

    void SetTexture(std::shared_ptr<Texture> t) { target_ = std::move(t); }
    const std::shared_ptr<Texture>& targetTexture() const { return target_; }

    void Build(UiMesh& mesh, const UiNode& node, FontLibrary& fonts) override;
    // The picture loaded for texture, or null for none or one that failed.
    const UiPicture* ResolvedPicture(const UiNode& node);

private:
    std::shared_ptr<Texture> target_;
    std::string resolvedName_;
    const UiPicture* resolved_ = nullptr;
};

}  // namespace sky

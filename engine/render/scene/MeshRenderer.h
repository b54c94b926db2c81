#pragma once
#include <vector>

#include "render/scene/MeshPiece.h"
#include "render/scene/Renderable.h"

namespace sky {

// Draws its object as a set of primitive parts.
class MeshRenderer : public Renderable {
public:
    std::vector<MeshPiece> parts;

    bool WorldBounds(glm::vec3& min, glm::vec3& max) const override;
    void Draw(Renderer& renderer) override;
    // The materials of the parts, in part order (shared ones repeat).
    std::vector<Material*> materials() const;
};

}  // namespace sky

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

private:
    // What the bounds were last made from: most renderers neither move nor change between
    // frames, and the visibility pass asks for every one of them each frame.
    struct BoundsKey {
        PrimitiveShape shape;
        glm::vec3 size, offset;
        glm::quat rotation;
        const MeshData* polygon;
        bool operator==(const BoundsKey&) const = default;
    };
    static BoundsKey KeyOf(const MeshPiece& p) { return {p.shape, p.size, p.offset, p.rotation, p.polygon.get()}; }
    mutable std::vector<BoundsKey> boundsKeys_;
    mutable glm::mat4 boundsWorld_{0.0f};
    mutable glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
};

}  // namespace sky

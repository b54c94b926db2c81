/*
 * Draws an object's parts and reports the world box around them. The box is cached and rebuilt
 * when the world matrix or a part's shape, size, offset, rotation or polygon pointer differs.
 * Parts get their mesh from the renderer, or from their own polygon uploaded on first draw.
 */
#include "render/scene/MeshRenderer.h"

#include <limits>

#include "core/GameObject.h"
#include "render/GpuMesh.h"
#include "render/Renderer.h"

namespace sky {

bool MeshRenderer::WorldBounds(glm::vec3& mn, glm::vec3& mx) const {
    if (parts.empty()) return false;
    const glm::mat4& world = gameObject().localToWorld();
    // The key count catches added or removed parts, and also the first call, when no keys are
    // stored yet.
    bool same = world == boundsWorld_ && boundsKeys_.size() == parts.size();
    for (std::size_t i = 0; same && i < parts.size(); ++i) same = boundsKeys_[i] == KeyOf(parts[i]);
    if (!same) {
        boundsWorld_ = world;
        boundsKeys_.resize(parts.size());
        // Starts inside out, so the first part's box replaces both corners.
        boundsMin_ = glm::vec3(std::numeric_limits<float>::max());
        boundsMax_ = glm::vec3(std::numeric_limits<float>::lowest());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const MeshPiece& p = parts[i];
            boundsKeys_[i] = KeyOf(p);
            glm::vec3 lo, hi, a, b;
            p.LocalBounds(lo, hi);
            MeshPiece::TransformBox(world, lo, hi, a, b);
            boundsMin_ = glm::min(boundsMin_, a);
            boundsMax_ = glm::max(boundsMax_, b);
        }
    }
    mn = boundsMin_;
    mx = boundsMax_;
    return true;
}

std::vector<Material*> MeshRenderer::materials() const {
    std::vector<Material*> out;
    for (const MeshPiece& p : parts) out.push_back(p.material.get());
    return out;
}

void MeshRenderer::Draw(Renderer& r) {
    const glm::mat4& world = gameObject().localToWorld();
    for (const MeshPiece& p : parts) {
        const GpuMesh* mesh = nullptr;
        if (p.shape == PrimitiveShape::Polygon) {
            if (!p.polygon) continue;
            // The upload is kept in the part, so later frames reuse it until Prepare resets it.
            if (!p.gpu) p.gpu = r.Upload(*p.polygon);
            mesh = p.gpu.get();
        } else {
            // A capsule mesh is requested by height over diameter, 4 for size x 0.5 and y 2, which
            // matches the uniform scale in LocalMatrix. Other shapes pass a fixed 2.
            float height = p.shape == PrimitiveShape::Capsule && p.size.x > 0 ? p.size.y / p.size.x : 2.0f;
            mesh = r.Primitive(p.shape, height);
        }
        if (mesh && p.material) r.DrawMesh(*mesh, *p.material, world * p.LocalMatrix(), p.color);
    }
}

}  // namespace sky

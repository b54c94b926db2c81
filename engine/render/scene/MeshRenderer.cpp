#include "render/scene/MeshRenderer.h"

#include <limits>

#include "core/GameObject.h"
#include "render/GpuMesh.h"
#include "render/Renderer.h"

namespace sky {

bool MeshRenderer::WorldBounds(glm::vec3& mn, glm::vec3& mx) const {
    if (parts.empty()) return false;
    const glm::mat4& world = gameObject().localToWorld();
    mn = glm::vec3(std::numeric_limits<float>::max());
    mx = glm::vec3(std::numeric_limits<float>::lowest());
    for (const MeshPiece& p : parts) {
        glm::vec3 lo, hi, a, b;
        p.LocalBounds(lo, hi);
        MeshPiece::TransformBox(world, lo, hi, a, b);
        mn = glm::min(mn, a);
        mx = glm::max(mx, b);
    }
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
            if (!p.gpu) p.gpu = r.Upload(*p.polygon);
            mesh = p.gpu.get();
        } else {
            float height = p.shape == PrimitiveShape::Capsule && p.size.x > 0 ? p.size.y / p.size.x : 2.0f;
            mesh = r.Primitive(p.shape, height);
        }
        if (mesh && p.material) r.DrawMesh(*mesh, *p.material, world * p.LocalMatrix(), p.color);
    }
}

}  // namespace sky

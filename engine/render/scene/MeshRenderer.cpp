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
        glm::vec3 lo, hi;
        p.LocalBounds(lo, hi);
        for (int i = 0; i < 8; ++i) {
            glm::vec3 c(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
            glm::vec3 w(world * glm::vec4(c, 1.0f));
            mn = glm::min(mn, w);
            mx = glm::max(mx, w);
        }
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

/*
 * Holds a line's points, converts them to world space when they are local, and uses the result for
 * both the bounds and the drawing.
 */
#include "render/scene/LineRenderer.h"

#include "core/GameObject.h"
#include "render/Renderer.h"

namespace sky {

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    // An index outside the list is ignored; SetPositionCount has to make room first.
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    const glm::mat4& m = gameObject().localToWorld();
    // The w of 1 lets the object's translation apply to the point.
    for (auto& p : positions) out.emplace_back(m * glm::vec4(p, 1.0f));
    return out;
}

bool LineRenderer::WorldBounds(glm::vec3& mn, glm::vec3& mx) const {
    if (positions.size() < 2) return false;
    std::vector<glm::vec3> pts = WorldPositions();
    // Half the wider end is added on each side: widths 0.2 and 0.4 give 0.2.
    float pad = std::max(startWidth, endWidth) * 0.5f;
    mn = mx = pts.front();
    for (auto& p : pts) { mn = glm::min(mn, p); mx = glm::max(mx, p); }
    mn -= glm::vec3(pad);
    mx += glm::vec3(pad);
    return true;
}

void LineRenderer::Draw(Renderer& r) {
    if (positions.size() < 2) return;
    std::vector<glm::vec3> pts = WorldPositions();
    r.DrawLine(pts, startWidth, endWidth, startColor, endColor);
}

}  // namespace sky

#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Color.h"
#include "render/scene/Renderable.h"

namespace sky {

// A camera-facing strip through points: ropes, aiming lines, trails.
class LineRenderer : public Renderable {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;  // else the points move with the object
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1.0f};
    Color endColor{1.0f};

    void SetPositionCount(int count) { positions.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, const glm::vec3& p);
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;
    bool WorldBounds(glm::vec3& min, glm::vec3& max) const override;
    void Draw(Renderer& renderer) override;
};

}  // namespace sky

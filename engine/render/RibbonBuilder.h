#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "render/DynamicVertex.h"

namespace sky {

// Camera-facing strips through a list of points (ropes, aiming lines, trails), four
// vertices per segment, ready for the renderer's quad index buffer.
class RibbonBuilder {
public:
    static void Append(std::span<const glm::vec3> points, float startWidth, float endWidth, const glm::vec4& startColor,
                       const glm::vec4& endColor, const glm::vec3& cameraPosition, std::vector<DynamicVertex>& out);
};

}  // namespace sky

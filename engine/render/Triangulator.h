#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sky {

// Ear clipping of a simple polygon (convex or concave, either winding).
class Triangulator {
public:
    // Fills triangles with index triples into points, counter-clockwise. Returns "" on
    // success, else what is wrong with the outline (too few points, no area, crossing edges).
    static std::string Triangulate(const std::vector<glm::vec2>& points, std::vector<std::uint32_t>& triangles);
    // Positive for a counter-clockwise outline.
    static float SignedArea(const std::vector<glm::vec2>& points);
};

}  // namespace sky

#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sky {

// Ear clipping of a simple polygon (concave allowed, no holes) into triangles.
class PolygonTriangulator {
public:
    struct Result {
        std::vector<std::array<int, 3>> triangles;  // counter-clockwise indices into the input
        std::string error;                           // "" = ok
    };

    static Result Triangulate(const std::vector<glm::vec2>& points);
    // "" when the outline is usable: 3+ finite, distinct points, an area, no crossing edges.
    static std::string Validate(const std::vector<glm::vec2>& points);
    // Positive for a counter-clockwise outline.
    static float SignedArea(const std::vector<glm::vec2>& points);
};

}  // namespace sky

#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "core/Color.h"
#include "render/MeshData.h"
#include "render/PrimitiveShape.h"

namespace sky {

class GpuMesh;
class Material;

// One primitive of a mesh renderer: helicopters, vehicles, soldiers, trees and buildings
// are built from these.
struct MeshPiece {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0f};  // full extents; a polygon's z is its depth
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Color color{1.0f};     // tint on top of the material's colour
    std::vector<glm::vec2> outline;  // Polygon only, in x-y
    std::shared_ptr<Material> material;  // never null once loaded

    // Polygon geometry made from the outline (unit depth), and its GPU copy.
    std::shared_ptr<MeshData> polygon;
    mutable std::shared_ptr<GpuMesh> gpu;

    glm::mat4 LocalMatrix() const;
    // The part's box in the renderer's local space.
    void LocalBounds(glm::vec3& min, glm::vec3& max) const;
    // The axis-aligned bounds of the box lo..hi carried by the affine matrix m.
    static void TransformBox(const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi, glm::vec3& min, glm::vec3& max);

    // Reads {"shape", "size", "offset", "rotation", "color", "outline", "material", "shader",
    // "queue"}. Returns "" or the error naming the key.
    static std::string FromJson(const nlohmann::json& v, MeshPiece& out);
    // Builds polygon geometry; "" or what is wrong with the outline.
    std::string Prepare();
};

}  // namespace sky

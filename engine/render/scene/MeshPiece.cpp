/*
 * Describes one primitive part: reads it from JSON, builds its polygon geometry when it has an
 * outline, and works out its matrix and bounds. FromJson fills the fields, resolves the material
 * once every key is read, and ends in Prepare. LocalMatrix and LocalBounds must agree on how a
 * capsule is scaled, since its mesh height depends on the size.
 */
#include "render/scene/MeshPiece.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "core/Euler.h"
#include "core/FieldCodec.h"
#include "render/Material.h"
#include "render/MaterialLibrary.h"
#include "render/MeshBuilder.h"

namespace sky {

namespace {

const std::pair<const char*, PrimitiveShape> kShapes[] = {
    {"Box", PrimitiveShape::Box},         {"Cylinder", PrimitiveShape::Cylinder}, {"Cone", PrimitiveShape::Cone},
    {"Sphere", PrimitiveShape::Sphere},   {"Capsule", PrimitiveShape::Capsule},   {"Plane", PrimitiveShape::Plane},
    {"Polygon", PrimitiveShape::Polygon}};

}  // namespace

glm::mat4 MeshPiece::LocalMatrix() const {
    // Applied to a point from right to left: scale, then rotation, then offset, so the offset is
    // not scaled or turned by the part itself.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(rotation);
    if (shape == PrimitiveShape::Capsule) {
        // The capsule mesh already has its height; scale by the diameter only.
        float d = size.x;
        return glm::scale(m, glm::vec3(d, d, size.z));
    }
    return glm::scale(m, size);
}

void MeshPiece::LocalBounds(glm::vec3& mn, glm::vec3& mx) const {
    glm::vec3 lo(-0.5f), hi(0.5f);
    // Until Prepare has built the geometry, a polygon is bounded by the unit box.
    if (shape == PrimitiveShape::Polygon && polygon) { lo = polygon->boundsMin(); hi = polygon->boundsMax(); }
    if (shape == PrimitiveShape::Plane) lo.y = hi.y = 0.0f;
    if (shape == PrimitiveShape::Capsule) {
        // Half the mesh height measured in diameters, at least half a diameter. Size x 0.5 and y 2
        // give a ratio of 4 and h 2; LocalMatrix scales by 0.5, so the part reaches 1 each way. A
        // zero diameter avoids the division.
        float h = size.x > 0 ? std::max(size.y / size.x, 1.0f) * 0.5f : 0.5f;
        lo.y = -h;
        hi.y = h;
    }
    TransformBox(LocalMatrix(), lo, hi, mn, mx);
}

// The box's centre moves with the matrix and its half size grows by the matrix's absolute
// values: the same box as the eight corners' bounds, for a ninth of the work.
void MeshPiece::TransformBox(const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi, glm::vec3& mn, glm::vec3& mx) {
    const glm::vec3 centre = 0.5f * (lo + hi), half = 0.5f * (hi - lo);
    const glm::vec3 c(m * glm::vec4(centre, 1.0f));
    // The columns are the images of the axes. A quarter turn about z takes half sizes (1, 2, 3) to
    // (2, 1, 3).
    const glm::vec3 e = glm::abs(glm::vec3(m[0])) * half.x + glm::abs(glm::vec3(m[1])) * half.y + glm::abs(glm::vec3(m[2])) * half.z;
    mn = c - e;
    mx = c + e;
}

// Stops at the first bad key and returns its message; fields read before it stay written in out.
std::string MeshPiece::FromJson(const nlohmann::json& v, MeshPiece& out) {
    if (!v.is_object()) return "expected an object, got " + codec::TypeName(v);
    LoadContext ctx;
    std::string shader, materialName;
    int queue = -1;
    bool hasQueue = false;
    for (auto& [key, value] : v.items()) {
        std::string err;
        if (key == "shape") {
            // The error is prepared up front and cleared by a matching name, so a value that is
            // not a string fails as well.
            err = "'" + (value.is_string() ? value.get<std::string>() : value.dump()) +
                  "' is not one of Box, Cylinder, Cone, Sphere, Capsule, Plane, Polygon";
            if (value.is_string())
                for (auto& [n, s] : kShapes)
                    if (value.get_ref<const std::string&>() == n) { out.shape = s; err.clear(); }
        } else if (key == "size") {
            err = FieldCodec<glm::vec3>::Read(value, out.size, ctx).message();
            // Written as a negated test so that NaN, which fails every comparison, is refused. The
            // sum is not finite if one of the sizes is infinite.
            if (err.empty() && !(out.size.x >= 0 && out.size.y >= 0 && out.size.z >= 0 && std::isfinite(out.size.x + out.size.y + out.size.z)))
                err = "sizes must be finite and not negative";
        } else if (key == "offset") {
            err = FieldCodec<glm::vec3>::Read(value, out.offset, ctx).message();
        } else if (key == "rotation") {
            err = FieldCodec<glm::quat>::Read(value, out.rotation, ctx).message();
        } else if (key == "color") {
            err = FieldCodec<glm::vec4>::Read(value, out.color, ctx).message();
        } else if (key == "outline") {
            err = FieldCodec<std::vector<glm::vec2>>::Read(value, out.outline, ctx).message();
        } else if (key == "shader") {
            err = FieldCodec<std::string>::Read(value, shader, ctx).message();
        } else if (key == "material") {
            err = FieldCodec<std::string>::Read(value, materialName, ctx).message();
        } else if (key == "queue") {
            err = FieldCodec<int>::Read(value, queue, ctx).message();
            hasQueue = true;
        } else {
            err = "unknown key (expected shape, size, offset, rotation, color, outline, material, shader or queue)";
        }
        if (!err.empty()) return key + ": " + err;
    }
    // Waits until the loop is done because material and shader may come in either order. The
    // shader is set on the material itself, so it shows on other parts holding the same one.
    if (!materialName.empty()) {
        out.material = MaterialLibrary::Get(materialName);
        if (!shader.empty()) out.material->SetShader(shader);
    } else {
        // Parts without a named material share one per shader, so they batch.
        out.material = MaterialLibrary::Get("Default/" + (shader.empty() ? std::string("Lit") : shader));
        if (!shader.empty()) out.material->SetShader(shader);
    }
    if (hasQueue) out.material->SetRenderQueue(queue);
    // Checked after the loop, as the outline key may follow the shape key.
    if (out.shape == PrimitiveShape::Polygon && out.outline.empty()) return "outline: a Polygon part needs an outline";
    return out.Prepare();
}

std::string MeshPiece::Prepare() {
    if (!material) material = MaterialLibrary::Get("Default/Lit");
    if (shape != PrimitiveShape::Polygon) return "";
    auto data = std::make_shared<MeshData>();
    // Depth 1 is enough because LocalMatrix stretches z by size.z. The mesh is built in a fresh
    // object, so a bad outline leaves the previous polygon in place.
    if (std::string err = MeshBuilder::Extrude(outline, 1.0f, *data); !err.empty()) return "outline: " + err;
    polygon = std::move(data);
    // Drops the copy of the old geometry; MeshRenderer::Draw uploads again when gpu is null.
    gpu.reset();
    return "";
}

}  // namespace sky

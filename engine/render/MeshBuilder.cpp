/*
 * Builds primitive shapes as indexed triangle lists. Round shapes come from Lathe, which spins a
 * profile around y, with Disc closing the flat ends; boxes, planes and extruded walls are made of
 * Quad. Outward winding depends on the order of corners and profile points: a profile listed from
 * top to bottom would turn the surface inside out.
 */
#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/PolygonTriangulator.h"

namespace sky {

namespace {

std::uint32_t Add(MeshData& m, glm::vec3 p, glm::vec2 uv) {
    m.positions.push_back(p);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Each call adds four vertices of its own, so every face gets the full 0 to 1 uv square.
void Quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // a b c d counter-clockwise seen from outside
    auto i0 = Add(m, a, {0, 0}), i1 = Add(m, b, {1, 0}), i2 = Add(m, c, {1, 1}), i3 = Add(m, d, {0, 1});
    m.indices.insert(m.indices.end(), {i0, i1, i2, i0, i2, i3});
}

// The minus on z makes growing angles run counter-clockwise seen from above: angle 0 lies on +x, a
// quarter turn on -z.
glm::vec3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, -std::sin(angle) * radius}; }

// Surface of revolution around y through profile points (radius, y), from bottom to top.
MeshData Lathe(const std::vector<glm::vec2>& profile, int segments) {
    MeshData m;
    segments = std::max(segments, 3);
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    // Runs to segments inclusive: the last column repeats the first one's positions but has u = 1
    // instead of 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s)
        for (size_t r = 0; r < profile.size(); ++r)
            Add(m, Ring(step * static_cast<float>(s), profile[r].x, profile[r].y),
                {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(profile.size() - 1)});
    const auto rows = static_cast<std::uint32_t>(profile.size());
    for (int s = 0; s < segments; ++s)
        for (std::uint32_t r = 0; r + 1 < rows; ++r) {
            // Vertices are stored column by column. With 2 rows, s = 1 and r = 0 give a = 2, b =
            // 4, c = 5, d = 3: a and b on the lower ring, d and c above them.
            std::uint32_t a = static_cast<std::uint32_t>(s) * rows + r, b = a + rows, c = b + 1, d = a + 1;
            // Skip the slivers at the poles where a ring has shrunk to a point.
            if (profile[r].x > 0.0f) m.indices.insert(m.indices.end(), {a, b, c});
            // The test is against exactly 0, so profiles must give their poles a radius of 0 and
            // not a rounded cosine.
            if (profile[r + 1].x > 0.0f) m.indices.insert(m.indices.end(), {a, c, d});
        }
    return m;
}

// Flat cap of radius 0.5, a fan around a centre vertex. It does not clamp segments, so callers
// must pass at least 3.
void Disc(MeshData& m, float y, int segments, bool up) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    auto centre = Add(m, {0, y, 0}, {0.5f, 0.5f});
    auto first = static_cast<std::uint32_t>(m.positions.size());
    for (int s = 0; s < segments; ++s) {
        glm::vec3 p = Ring(step * static_cast<float>(s), 0.5f, y);
        Add(m, p, {p.x + 0.5f, p.z + 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        // The modulo joins the last segment to the first rim vertex; uvs follow position here, so
        // no seam column is needed.
        std::uint32_t a = first + static_cast<std::uint32_t>(s), b = first + static_cast<std::uint32_t>((s + 1) % segments);
        if (up) m.indices.insert(m.indices.end(), {centre, a, b});
        else m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

}  // namespace

MeshData MeshBuilder::Box() {
    MeshData m;
    const float h = 0.5f;
    Quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
    Quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
    Quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
    Quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
    Quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
    Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
    return m;
}

MeshData MeshBuilder::Plane() {
    MeshData m;
    Quad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
    return m;
}

MeshData MeshBuilder::Cylinder(int segments) {
    // Clamped here as well as in Lathe, because Disc must use the same count for the rims to meet.
    segments = std::max(segments, 3);
    MeshData m = Lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, segments);
    Disc(m, 0.5f, segments, true);
    Disc(m, -0.5f, segments, false);
    return m;
}

// The tip has radius 0, so each segment gets one side triangle: 10 segments make 10 side and 10
// base triangles.
MeshData MeshBuilder::Cone(int segments) {
    segments = std::max(segments, 3);
    MeshData m = Lathe({{0.5f, -0.5f}, {0.0f, 0.5f}}, segments);
    Disc(m, -0.5f, segments, false);
    return m;
}

MeshData MeshBuilder::Sphere(int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Latitude from -90 to +90 degrees; 6 rings give steps of 30 degrees and 7 profile points.
        float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({r == 0 || r == rings ? 0.0f : 0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    return Lathe(profile, segments);
}

MeshData MeshBuilder::Capsule(float height, int segments, int rings) {
    rings = std::max(rings, 1);
    // Height 2 gives half = 0.5, with poles at -1 and +1. At height 1 or less it is 0 and the two
    // half spheres meet.
    const float half = std::max(height, 1.0f) * 0.5f - 0.5f;  // distance from centre to a cap's centre
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {  // lower cap, pole to equator
        float a = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({r == 0 ? 0.0f : 0.5f * std::cos(a), -half + 0.5f * std::sin(a)});
    }
    // The equator appears in both caps; the band between the two copies is the straight side.
    for (int r = 0; r <= rings; ++r) {  // upper cap, equator to pole
        float a = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({r == rings ? 0.0f : 0.5f * std::cos(a), half + 0.5f * std::sin(a)});
    }
    return Lathe(profile, segments);
}

// The result is reset first, so a failed call leaves out empty.
std::string MeshBuilder::Extrude(const std::vector<glm::vec2>& outline, float depth, MeshData& out) {
    out = MeshData();
    if (!std::isfinite(depth) || depth <= 0.0f) return "extrusion depth must be above 0";
    std::vector<std::uint32_t> tris;
    {
        const auto cut = PolygonTriangulator::Triangulate(outline);
        if (!cut.error.empty()) return cut.error;
        for (const auto& t : cut.triangles)
            for (int k : t) tris.push_back(static_cast<std::uint32_t>(k));
    }
    // Work on a counter-clockwise copy so that side faces point outwards.
    std::vector<glm::vec2> ring = outline;
    if (PolygonTriangulator::SignedArea(ring) < 0) {
        std::reverse(ring.begin(), ring.end());
        // Reversing moves point t to n - 1 - t, so the indices are remapped to keep naming the
        // same points: of 4 points, 0 becomes 3.
        for (auto& t : tris) t = static_cast<std::uint32_t>(ring.size() - 1 - t);
    }
    const float h = depth * 0.5f;
    glm::vec2 lo = ring[0], hi = ring[0];
    for (auto& p : ring) { lo = glm::min(lo, p); hi = glm::max(hi, p); }
    // Keeps the uv division below from dividing by zero on an outline without width or height.
    glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
    auto base = static_cast<std::uint32_t>(out.positions.size());
    for (auto& p : ring) Add(out, {p, h}, (p - lo) / span);   // front cap, faces +z
    for (auto& p : ring) Add(out, {p, -h}, (p - lo) / span);  // back cap, faces -z
    const auto n = static_cast<std::uint32_t>(ring.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        out.indices.insert(out.indices.end(), {base + tris[t], base + tris[t + 1], base + tris[t + 2]});
        // The back cap is seen from the other side, so its last two corners are swapped.
        out.indices.insert(out.indices.end(), {base + n + tris[t], base + n + tris[t + 2], base + n + tris[t + 1]});
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        glm::vec2 a = ring[i], b = ring[(i + 1) % n];
        // Walls get their own vertices, so a 4-point outline makes 8 cap and 16 wall vertices.
        Quad(out, {a, -h}, {b, -h}, {b, h}, {a, h});
    }
    return "";
}

}  // namespace sky

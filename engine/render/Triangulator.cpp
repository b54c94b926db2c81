/*
 * Cuts a simple outline into index triples by ear clipping. Triangulate rejects outlines that are
 * too short, not finite, without area or with crossing edges, then builds a counter-clockwise ring
 * of indices and removes vertices until three are left. The cross product helpers rely on that
 * winding: a positive turn marks a convex corner.
 */
#include "render/Triangulator.h"

#include <cmath>

namespace sky {

namespace {

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Points on an edge count as inside so that touching vertices block an ear.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Proper crossing of segments ab and cd (touching at an end does not count).
bool Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

// Shoelace sum over the edges, the last one closing back to point 0. The square (0,0), (1,0),
// (1,1), (0,1) sums to 2 and gives 1; walked the other way it gives -1.
float Triangulator::SignedArea(const std::vector<glm::vec2>& pts) {
    float a = 0.0f;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        glm::vec2 p = pts[i], q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5f * a;
}

std::string Triangulator::Triangulate(const std::vector<glm::vec2>& pts, std::vector<std::uint32_t>& out) {
    out.clear();
    const size_t n = pts.size();
    if (n < 3) return "a polygon needs at least 3 points, got " + std::to_string(n);
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return "point " + std::to_string(i) + " is not a finite number";
    float area = SignedArea(pts);
    float extent = 0.0f;
    for (auto& p : pts) extent = std::max(extent, std::max(std::abs(p.x), std::abs(p.y)));
    // The limit grows with the square of the coordinates, as area does: an extent of 1000 gives a
    // limit of 0.001.
    if (std::abs(area) <= 1e-9f * std::max(1.0f, extent * extent)) return "the polygon has no area";

    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (Cross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]))
                return "edges " + std::to_string(i) + " and " + std::to_string(j) + " of the outline cross";
        }

    std::vector<std::uint32_t> ring(n);
    // A clockwise outline is walked backwards, four points giving 3, 2, 1, 0, so the ear test can
    // assume one winding. The values still index the caller's points.
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<std::uint32_t>(area > 0 ? i : n - 1 - i);

    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        std::uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        glm::vec2 a = pts[ia], b = pts[ib], c = pts[ic];
        float turn = Cross(a, b, c);
        bool ear = turn > 0.0f;
        for (size_t k = 0; ear && k < m; ++k) {
            std::uint32_t ip = ring[k];
            if (ip == ia || ip == ib || ip == ic) continue;
            // A vertex lying exactly on a corner would count as inside and block this ear.
            if (pts[ip] == a || pts[ip] == b || pts[ip] == c) continue;
            if (InTriangle(pts[ip], a, b, c)) ear = false;
        }
        if (ear || turn == 0.0f) {
            // A collinear vertex is dropped without a triangle; it adds no area.
            if (ear) out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            guard = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        i = (i + 1) % m;
        // A removal resets guard, so passing m means a whole lap removed nothing; without this the
        // loop would not end.
        if (++guard > m) {
            out.clear();
            return "the outline crosses itself";
        }
    }
    if (Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > 0.0f) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return "";
}

}  // namespace sky

/*
 * Cuts a simple polygon into triangles by ear clipping. Triangulate first runs Validate and hands
 * back its message on failure, then walks a ring of indices into the input and takes off one
 * corner at a time until three are left. SignedArea decides whether the ring is reversed, so the
 * corner tests can assume counter-clockwise order. Nothing is kept between calls.
 */
#include "core/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace sky {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    // A zero product only says the point is on the other segment's line, so the box test decides
    // whether it is on the segment itself. Touching counts as crossing.
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float PolygonTriangulator::SignedArea(const std::vector<glm::vec2>& points) {
    double area = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % n];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return float(area * 0.5);
}

std::string PolygonTriangulator::Validate(const std::vector<glm::vec2>& points) {
    const std::size_t n = points.size();
    if (n < 3) return fmt::format("needs at least 3 points, has {}", n);
    // Must come before the geometry tests: comparisons with NaN are false, so such a point would
    // pass them.
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return fmt::format("point {} is not a finite number", i);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (points[i] == points[j]) return fmt::format("points {} and {} are the same", i, j);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                return fmt::format("edges {} and {} cross", i, j);
        }
    // A right triangle with legs of 0.001 has an area of 0.0000005 and is refused.
    if (std::abs(SignedArea(points)) < 1e-6f) return "has no area";
    return "";
}

PolygonTriangulator::Result PolygonTriangulator::Triangulate(const std::vector<glm::vec2>& points) {
    Result out;
    out.error = Validate(points);
    if (!out.error.empty()) return out;

    std::vector<int> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = int(i);
    if (SignedArea(points) < 0) std::reverse(ring.begin(), ring.end());

    // Each pass clips one ear; a simple polygon always has one, so a pass without is a fault.
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const glm::vec2 a = points[ia], b = points[ib], c = points[ic];
            const float turn = Cross(a, b, c);
            if (turn < 0) continue;  // reflex corner
            if (turn == 0) {         // collinear corner: drop it, no triangle
                ring.erase(ring.begin() + std::ptrdiff_t(i));
                clipped = true;
                break;
            }
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const int ip = ring[k];
                if (ip == ia || ip == ib || ip == ic) continue;
                // A point on the triangle's edge blocks the ear as well. Corners already taken off
                // the ring are no longer tested.
                if (InTriangle(points[ip], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.triangles.push_back({ia, ib, ic});
            ring.erase(ring.begin() + std::ptrdiff_t(i));
            clipped = true;
        }
        if (!clipped) {
            // Drops the ears found so far, so a caller never gets part of a polygon together with
            // an error.
            out.triangles.clear();
            out.error = "could not be cut into triangles";
            return out;
        }
    }
    // The last three may be in line, and then they add no triangle.
    if (Cross(points[ring[0]], points[ring[1]], points[ring[2]]) > 0) out.triangles.push_back({ring[0], ring[1], ring[2]});
    return out;
}

}  // namespace sky

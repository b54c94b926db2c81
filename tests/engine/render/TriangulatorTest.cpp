/*
 * Checks PolygonTriangulator and MeshBuilder by measuring what they produce instead of comparing
 * exact index lists, so a different but valid cut still passes. The parameterised suite adds up
 * signed triangle areas and compares them with the outline's own area, while the rejection test
 * looks for part of the error text and an empty result. The mesh tests measure surface area,
 * bounds and signed volume. An empty error string means success throughout.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "render/MeshBuilder.h"
#include "core/PolygonTriangulator.h"

namespace sky {
namespace {

using Outline = std::vector<glm::vec2>;

// Half the cross product of two edges, so the sign carries the winding: positive is
// counter-clockwise. For (0,0), (1,0), (1,1) it gives 0.5 * (1 * 1 - 0 * 1) = 0.5. The index i
// must point at the first of three entries in t.
float TriangleArea(const Outline& p, const std::vector<std::uint32_t>& t, size_t i) {
    glm::vec2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

struct Shape {
    const char* name;
    Outline points;
};

class TriangulateShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(TriangulateShapes, CoversTheOutlineExactlyWithCounterClockwiseTriangles) {
    const Outline& p = GetParam().points;
    const auto cut = PolygonTriangulator::Triangulate(p);
    ASSERT_EQ(cut.error, "");
    std::vector<std::uint32_t> tris;
    for (const auto& t : cut.triangles)
        for (int k : t) tris.push_back(static_cast<std::uint32_t>(k));
    ASSERT_EQ(tris.size() % 3, 0u);
    float sum = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        float a = TriangleArea(p, tris, i);
        EXPECT_GT(a, 0.0f) << "triangle " << i / 3 << " is flipped or empty";
        sum += a;
    }
    // The absolute value lets clockwise outlines share this check, since the triangles come out
    // counter-clockwise whichever way the outline runs.
    EXPECT_NEAR(sum, std::abs(PolygonTriangulator::SignedArea(p)), 1e-4f);
    // A simple polygon of n points cuts into n - 2 triangles, so the square allows 2. It is an
    // upper limit because a collinear point may be left out without losing area.
    EXPECT_LE(tris.size() / 3, p.size() - 2);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulateShapes,
    ::testing::Values(Shape{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      Shape{"SquareClockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                      Shape{"LShape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
                      // A comb: each tooth's notch is a reflex vertex that blocks the easy ears.
                      Shape{"Comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
                      Shape{"Arrow", {{0, 1}, {3, 1}, {3, 0}, {5, 2}, {3, 4}, {3, 3}, {0, 3}}},
                      Shape{"CollinearPoint", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
                      Shape{"MountainRidge", {{-30, 0}, {-12, 22}, {-4, 12}, {6, 28}, {20, 6}, {30, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(PolygonTriangulator, RejectsOutlinesThatAreNotPolygonsAndSaysWhy) {
    struct Case {
        Outline points;
        const char* message;
    };
    // In the last case edge 0 runs from (0,0) to (3,3) and edge 2 from (3,0) to (0,1); they cross
    // at (0.75, 0.75), so the outline cuts through itself.
    const Case cases[] = {
        {{{0, 0}, {1, 0}}, "at least 3 points"},
        {{{0, 0}, {1, 1}, {2, 2}}, "no area"},
        {{{0, 0}, {NAN, 0}, {1, 1}}, "point 1 is not a finite number"},
        {{{0, 0}, {3, 3}, {3, 0}, {0, 1}}, "edges 0 and 2"},
    };
    for (const Case& c : cases) {
        const auto cut = PolygonTriangulator::Triangulate(c.points);
        EXPECT_NE(cut.error.find(c.message), std::string::npos) << cut.error;
        EXPECT_TRUE(cut.triangles.empty());
    }
}

TEST(MeshBuilder, ExtrudedConcaveOutlineHasCapsAndSidesOfTheRightArea) {
    Outline l{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // area 5, perimeter 12
    MeshData m;
    ASSERT_EQ(MeshBuilder::Extrude(l, 2.0f, m), "");
    // Two caps of 5 plus a wall of perimeter 12 and depth 2 give 10 + 24 = 34. The depth is split
    // evenly around z = 0, hence the bounds of -1 and 1 below.
    EXPECT_NEAR(m.SurfaceArea(), 2 * 5.0f + 12 * 2.0f, 1e-3f);
    EXPECT_EQ(m.boundsMin(), glm::vec3(0, 0, -1));
    EXPECT_EQ(m.boundsMax(), glm::vec3(3, 3, 1));
    EXPECT_NE(MeshBuilder::Extrude(l, 0.0f, m), "");
    EXPECT_NE(MeshBuilder::Extrude({{0, 0}, {1, 1}}, 1.0f, m), "");
}

// Outward winding matters: culling drops faces whose triangles wind the wrong way.
TEST(MeshBuilder, PrimitivesAreClosedWithOutwardFacingTriangles) {
    struct Case {
        const char* name;
        MeshData mesh;
    };
    Case cases[] = {{"box", MeshBuilder::Box()},           {"cylinder", MeshBuilder::Cylinder()},
                    {"cone", MeshBuilder::Cone()},         {"sphere", MeshBuilder::Sphere()},
                    {"capsule", MeshBuilder::Capsule(3)}};
    for (auto& c : cases) {
        const MeshData& m = c.mesh;
        glm::vec3 centre = (m.boundsMin() + m.boundsMax()) * 0.5f;
        float volume = 0;  // divergence theorem: positive only when every face points out
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            glm::vec3 a = m.positions[m.indices[i]] - centre, b = m.positions[m.indices[i + 1]] - centre,
                      d = m.positions[m.indices[i + 2]] - centre;
            // A sixth of the triple product is the signed volume of the tetrahedron from the
            // centre to this triangle. These shapes are convex, so an outward face cannot give a
            // negative share beyond rounding.
            float v = glm::dot(a, glm::cross(b, d)) / 6.0f;
            EXPECT_GE(v, -1e-6f) << c.name << " triangle " << i / 3 << " faces inwards";
            volume += v;
        }
        EXPECT_GT(volume, 0.2f) << c.name;
        EXPECT_NEAR(m.boundsMax().x - m.boundsMin().x, 1.0f, 1e-4f) << c.name;
    }
    EXPECT_NEAR(MeshBuilder::Box().SurfaceArea(), 6.0f, 1e-5f);
    EXPECT_NEAR(MeshBuilder::Capsule(3).boundsMax().y, 1.5f, 1e-5f);
}

}  // namespace
}  // namespace sky

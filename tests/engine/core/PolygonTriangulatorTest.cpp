/*
 * Hands a set of outlines to the triangulator and checks the answer by area. Every triangle must
 * have a positive area, so none can cancel out another, and the areas must add up to that of the
 * outline.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/PolygonTriangulator.h"

namespace sky {
namespace {

// Half the cross product of the edges a-b and a-c, positive when a, b, c run counter-clockwise:
// (0,0), (1,0), (1,1) gives 0.5.
float TriangleArea(const std::vector<glm::vec2>& p, const std::array<int, 3>& t) {
    const glm::vec2 a = p[t[0]], b = p[t[1]], c = p[t[2]];
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

TEST(PolygonTriangulator, CutsConcaveOutlinesIntoTrianglesThatCoverThem) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> outline;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"collinear run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}},
        {"cave wall", {{-10, 0}, {10, 0}, {10, 8}, {6, 8}, {6, 2}, {-6, 2}, {-6, 8}, {-10, 8}}},
    };
    for (const Case& c : cases) {
        const auto r = PolygonTriangulator::Triangulate(c.outline);
        ASSERT_EQ(r.error, "") << c.name;
        float sum = 0;
        for (const auto& t : r.triangles) {
            const float a = TriangleArea(c.outline, t);
            EXPECT_GT(a, 0) << c.name << ": every triangle counter-clockwise and not flat";
            sum += a;
        }
        // SignedArea takes its sign from the winding, hence the abs for clockwise input. The L
        // shape must come to 3 + 2 = 5.
        EXPECT_NEAR(sum, std::abs(PolygonTriangulator::SignedArea(c.outline)), 1e-4f) << c.name;
    }
}

}  // namespace
}  // namespace sky

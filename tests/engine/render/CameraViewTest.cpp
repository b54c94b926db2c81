/*
 * Checks the camera's mapping between world and screen space, and the frustum built from its
 * matrix. Two helpers build 1280 by 720 views from a position and Euler angles in degrees, one
 * perspective and one orthographic. The tests compare WorldToScreen with hand-computed edges, with
 * its own inverse, with picking rays and with the GPU matrix, so a change of convention in one of
 * them shows up as a disagreement.
 */
#include <gtest/gtest.h>

#include "render/CameraView.h"
#include "render/Frustum.h"

namespace sky {
namespace {

CameraView Posed(glm::vec3 pos, glm::vec3 eulerDeg, float fov = 60) {
    CameraView v;
    v.position = pos;
    v.rotation = glm::quat(glm::radians(eulerDeg));
    v.fieldOfView = fov;
    v.width = 1280;
    v.height = 720;
    return v;
}

CameraView Orthographic(glm::vec3 pos, glm::vec3 eulerDeg, float halfHeight) {
    CameraView v = Posed(pos, eulerDeg);
    v.orthographic = true;
    v.orthographicSize = halfHeight;
    return v;
}

TEST(CameraView, ScreenAxesFollowTheCamera) {
    CameraView v = Posed({0, 0, -10}, {0, 0, 0});
    glm::vec3 centre = v.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    EXPECT_GT(v.WorldToScreen({1, 0, 0}).x, 640);  // +x is right on screen
    EXPECT_GT(v.WorldToScreen({0, 1, 0}).y, 360);  // y counts from the bottom
    EXPECT_LT(v.WorldToScreen({0, 0, -20}).z, 0);  // behind the camera
    // The top edge of the view at distance 10 is 10 * tan(30 deg) up.
    EXPECT_NEAR(v.WorldToScreen({0, 10 * std::tan(glm::radians(30.0f)), 0}).y, 720, 1e-2);
}

TEST(CameraView, ProjectionRoundTripsAndRaysPassThroughTheProjectedPoint) {
    const CameraView views[] = {Posed({0, 0, -10}, {0, 0, 0}), Posed({3, 8, -20}, {20, -15, 0}, 45),
                                Posed({-5, 2, 4}, {-10, 160, 5}, 80), Orthographic({2, 3, -50}, {5, 10, 0}, 12)};
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 6, 10}};
    for (const CameraView& v : views)
        for (glm::vec3 p : points) {
            glm::vec3 s = v.WorldToScreen(p);
            // Points behind the camera or before the near plane are skipped. The view turned 160
            // degrees round y looks back towards -z, so it skips the point at z 10.
            if (s.z <= v.nearClip) continue;
            glm::vec3 back = v.ScreenToWorld(s);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
            Ray ray = v.ScreenPointToRay({s.x, s.y});
            // Projects p onto the ray. There is no division by the squared length, so this holds
            // only while direction has unit length.
            glm::vec3 closest = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
            EXPECT_NEAR(glm::distance(closest, p), 0.0f, 1e-3f);
        }
}

TEST(CameraView, GpuMatricesPutPointsWhereWorldToScreenSays) {
    for (const CameraView& v : {Posed({3, 8, -20}, {20, -15, 0}, 45), Orthographic({3, 8, -40}, {20, -15, 0}, 9)})
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(1.5f, -2, 3), glm::vec3(-4, 6, 10)}) {
            glm::vec4 clip = v.viewProjection() * glm::vec4(p, 1);
            // The divide by w gives -1 to 1, which the checks below map to 0 to width and 0 to
            // height: 0 becomes 640 or 360.
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            glm::vec3 s = v.WorldToScreen(p);
            EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * v.width, s.x, 0.05f);
            EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * v.height, s.y, 0.05f);
        }
}

// A side view: every depth shows the same slice of the play plane, rays run parallel.
TEST(CameraView, OrthographicViewKeepsSizeAtEveryDepth) {
    // The half height of 20 puts the top edge at y 5 + 20 = 25. The half width is 20 * 16 / 9 =
    // 35.56, so the right edge is at x 135.56.
    CameraView v = Orthographic({100, 5, -500}, {0, 0, 0}, 20);
    for (float z : {-10.0f, 0.0f, 30.0f}) {
        EXPECT_NEAR(v.WorldToScreen({100, 25, z}).y, 720, 1e-2) << z;
        EXPECT_NEAR(v.WorldToScreen({100 + 20 * 16.0f / 9.0f, 5, z}).x, 1280, 1e-2) << z;
    }
    Ray a = v.ScreenPointToRay({0, 0}), b = v.ScreenPointToRay({1280, 720});
    EXPECT_NEAR(glm::dot(a.direction, b.direction), 1.0f, 1e-6f);
    EXPECT_NEAR(a.origin.x, 100 - 20 * 16.0f / 9.0f, 1e-3f);
}

TEST(Frustum, KeepsBoxesInViewAndDropsThoseOutside) {
    CameraView v = Posed({0, 0, 0}, {0, 0, 0});
    v.farClip = 100;
    // The frustum gets only the matrix, so farClip has to be set before this line.
    Frustum f(v.viewProjection());
    struct Case {
        glm::vec3 centre;
        bool visible;
    };
    // At depth 10 the view reaches 5.77 up and 10.26 sideways, so boxes 40 off the axis are out;
    // the one at z 150 lies past the far plane at 100.
    const Case cases[] = {{{0, 0, 10}, true},     {{0, 0, -10}, false},  {{40, 0, 10}, false}, {{0, 40, 10}, false},
                          {{0, 0, 150}, false},   {{6.5f, 0, 10}, true} /* straddles the right edge */};
    for (const Case& c : cases)
        EXPECT_EQ(f.IntersectsBox(c.centre - glm::vec3(1), c.centre + glm::vec3(1)), c.visible) << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

}  // namespace
}  // namespace sky

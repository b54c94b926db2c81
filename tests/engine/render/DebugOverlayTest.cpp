/*
 * Drives the overlay with key presses and made-up timings, then checks its visibility and text.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "render/DebugOverlay.h"

namespace sky {
namespace {

TEST(DebugOverlay, F3TogglesAndTheTextShowsRateAndTimes) {
    DebugOverlay o;
    EXPECT_FALSE(o.HandleKey(SDLK_F2));
    EXPECT_FALSE(o.visible());
    EXPECT_TRUE(o.HandleKey(SDLK_F3));
    EXPECT_TRUE(o.visible());
    o.RecordFrame(0.020f, 0.004f);
    for (int i = 0; i < 200; ++i) o.RecordFrame(0.010f, 0.002f);  // settles on the new rate
    o.SetPhysicsTime(0.0015f);
    EXPECT_NEAR(o.fps(), 100.0f, 0.5f);
    // A plain mean of all 201 frames would print 10.05 ms, so the first frame must have lost its
    // weight by now.
    EXPECT_EQ(o.Text("llvmpipe"), "FPS 100\nFrame 10.00 ms (render CPU 2.00 ms)\nPhysics 1.50 ms\nllvmpipe");
    o.HandleKey(SDLK_F3);
    EXPECT_FALSE(o.visible());
}

}  // namespace
}  // namespace sky

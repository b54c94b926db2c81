/*
 * Runs the program with --overview in a temporary folder and checks both outcomes: a picture of
 * the right size with plausible colours, or a status and message that say why there is none. The
 * success test decodes the written PNG and samples its pixels instead of comparing it with a
 * stored picture. The failure test tells an unknown scene, status 2, from a file that cannot be
 * written, status 1.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using sky::test::ProgramOutput;
using sky::test::RunProgram;

class OverviewTest : public sky::test::ProgramTest {};

// Owns the pixels from stbi_load and frees them even when an ASSERT leaves the test early. Do not
// copy it, since both copies would free the same memory.
struct Image {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    ~Image() { stbi_image_free(px); }
    // y from the top, as the file stores it.
    const unsigned char* at(int x, int y) const { return px + (static_cast<size_t>(y) * w + x) * 4; }
};

}  // namespace

TEST_F(OverviewTest, DebugRangeShowsSkyGroundAndTheMarkedBase) {
    const fs::path png = dir / "range.png";
    ProgramOutput r = RunProgram("--scene 40 --overview " + png.string() + " --size 1200x200" + Data());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Overview of 'MissionDEBUG' written"), std::string::npos) << r.output;

    Image img;
    int n = 0;
    // The last argument forces four channels whatever the file holds, which the stride of 4 in
    // at() depends on.
    img.px = stbi_load(png.string().c_str(), &img.w, &img.h, &n, 4);
    ASSERT_NE(img.px, nullptr) << stbi_failure_reason();
    ASSERT_EQ(img.w, 1200);
    ASSERT_EQ(img.h, 200);

    const unsigned char* sky = img.at(img.w / 2, 4);
    const unsigned char* ground = img.at(img.w / 2, img.h - 3);
    EXPECT_GT(sky[0] + sky[1] + sky[2], ground[0] + ground[1] + ground[2]) << "sky above, ground below";
    EXPECT_GT(ground[1], ground[0]);
    EXPECT_GT(ground[1], ground[2]) << "the range is grassland";

    // The base zone's outline, below the legend.
    int outline = 0;
    for (int y = img.h / 3; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const unsigned char* p = img.at(x, y);
            // Counts red 49 to 79, green 138 to 168 and blue from 236 up, so a slightly blended
            // outline pixel still matches.
            if (std::abs(p[0] - 64) < 16 && std::abs(p[1] - 153) < 16 && p[2] > 235) ++outline;
        }
    EXPECT_GE(outline, 4) << "the base is marked";
}

TEST_F(OverviewTest, BadSceneOrFileIsReported) {
    ProgramOutput unknown = RunProgram("--scene NoSuchScene --overview " + (dir / "x.png").string() + Data());
    EXPECT_EQ(unknown.status, 2) << unknown.output;
    EXPECT_NE(unknown.output.find("No scene 'NoSuchScene'"), std::string::npos) << unknown.output;
    EXPECT_FALSE(fs::exists(dir / "x.png"));

    ProgramOutput unwritable = RunProgram("--scene 40 --overview " + (dir / "no" / "such" / "dir.png").string() + Data());
    EXPECT_EQ(unwritable.status, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("Cannot write the overview"), std::string::npos) << unwritable.output;
}

// Mission 2 flown by the autopilot in the real program: nine scouts brought out past the gun
// nests in three trips, then home.
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace sky::test {
namespace {

namespace fs = std::filesystem;

TEST(MissionTwoRun, TheAutopilotBringsOutAllNineScoutsPastTheNests) {
    const fs::path dir = fs::temp_directory_path() / ("skyhook-mission2-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const ProgramOutput run = RunProgram("--headless --scene Mission2 --autostart --autopilot --seed 1 --data-dir " +
                                         (dir / "data").string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Mission 2 (Mission2): won after "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("; 9 soldiers saved, 100 coins"), std::string::npos) << run.output;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sky::test

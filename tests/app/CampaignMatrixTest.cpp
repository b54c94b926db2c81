// Every authored mission flown by the autopilot in the real program, as a player meets it: a
// profile standing before the mission (the earlier ones won once), the mission's hangar, then
// play until the mission ends. Each row prints mission, mode, result, game time and wall time.
#include <chrono>
#include <ostream>
#include <cstdio>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace sky::test {
namespace {

struct Row {
    int level;
    const char* mode;
    const char* scene = nullptr;  // when not "MissionN"
    int profile = 0;              // the campaign point the profile stands at, when not the level
};

// Add a mission here once the autopilot wins it.
const Row kMissions[] = {
    {1, "Soldier"},
    {2, "Soldier"},
    {3, "Cargo"},
    {4, "SearchAndDestroy"},
    {6, "Convoj"},
    {26, "CloseAirSupport"},
    {27, "Escort"},
    {28, "AttackSupply"},
    {29, "Deploy"},
    {30, "Build"},
    {37, "DeployFastRope"},
    {99, "SearchAndDestroy", "MissionDEBUG", 4},  // the debug range, with the guns of mission 4
};

void PrintTo(const Row& r, std::ostream* os) { *os << "mission " << r.level << " (" << r.mode << ")"; }

class CampaignMatrix : public ProgramTest, public ::testing::WithParamInterface<Row> {};

TEST_P(CampaignMatrix, TheAutopilotWinsTheMissionFromItsHangar) {
    const Row row = GetParam();
    const std::string scene = row.scene ? row.scene : "Mission" + std::to_string(row.level);
    const ProgramOutput profile = RunProgram("profile campaign " + std::to_string(row.profile ? row.profile : row.level) + Data());
    ASSERT_EQ(profile.status, 0) << profile.output;

    const auto start = std::chrono::steady_clock::now();
    const ProgramOutput run =
        RunProgram("--headless --autopilot --seed 1 --missions 1 --frames 400000 --scene " + scene + Data());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // "  Mission 4 (Mission4): won after 3:05 of game time; ..."
    const std::regex line("Mission " + std::to_string(row.level) + " \\(" + scene +
                          "\\): (won|lost|left)(?: after ([0-9]+:[0-9]+))?");
    std::smatch m;
    const bool found = std::regex_search(run.output, m, line);
    const std::string result = found ? m[1].str() : "not ended";
    const std::string gameTime = found && m[2].matched ? m[2].str() : "-";
    std::printf("| %2d | %-16s | %-9s | %6s | %5.1f s |\n", row.level, row.mode, result.c_str(), gameTime.c_str(), wall);
    std::fflush(stdout);

    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(result, "won") << run.output;
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignMatrix, ::testing::ValuesIn(kMissions),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             char name[64];
                             std::snprintf(name, sizeof name, "Mission%02d_%s", info.param.level, info.param.mode);
                             return std::string(name);
                         });

}  // namespace
}  // namespace sky::test

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

// The autopilot playing the real program from its start scene, as a player would.
class AutopilotLoopTest : public sky::test::ProgramTest {
protected:
    sky::test::ProgramOutput Play(const std::string& extra) {
        return sky::test::RunProgram("--headless --autopilot --seed 1 " + extra + " --trace " + (dir / "trace.jsonl").string() + Data());
    }
    std::vector<nlohmann::json> Trace() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The scenes in the order the run went through them.
    static std::vector<std::string> Scenes(const std::vector<nlohmann::json>& trace) {
        std::vector<std::string> scenes;
        for (const nlohmann::json& line : trace)
            if (scenes.empty() || scenes.back() != line["scene"]) scenes.push_back(line["scene"]);
        return scenes;
    }
    nlohmann::json Profile() {
        sky::test::ProgramOutput exported = sky::test::RunProgram("profile export" + Data(), " 2>/dev/null");
        EXPECT_EQ(exported.status, 0) << exported.output;
        return nlohmann::json::parse(exported.output);
    }
};

}  // namespace

TEST_F(AutopilotLoopTest, FromTheStartSceneThroughTheMenusToMissionOneWon) {
    const sky::test::ProgramOutput run = Play("--frames 17000");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<nlohmann::json> trace = Trace();
    EXPECT_EQ(Scenes(trace), (std::vector<std::string>{"Start", "Menu", "Mission1"}));
    EXPECT_EQ(trace.back()["state"], "success");
    EXPECT_NE(run.output.find("Summary: 1 mission played in "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  Mission 1 (Mission1): won after "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Total: 1 won, 0 lost; 6 soldiers saved, 60 coins and "), std::string::npos) << run.output;

    const nlohmann::json profile = Profile();
    EXPECT_EQ(profile["AL"], "2");
    EXPECT_EQ(profile["MON"], "1060");
    EXPECT_NE(profile["MR"][1], "0") << "mission 1 has its stars";
}

// No keys and no mouse: taps on the screens, then the screen halves in flight.
TEST_F(AutopilotLoopTest, TapsItsWayIntoMissionOneOnTheTouchPlatform) {
    const sky::test::ProgramOutput run = Play("--platform android --frames 3000");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<nlohmann::json> trace = Trace();
    EXPECT_EQ(Scenes(trace), (std::vector<std::string>{"Start", "Menu", "Mission1"}));
    EXPECT_EQ(trace.back()["state"], "inprogress");
    int boarded = 0;
    for (const nlohmann::json& line : trace) boarded = std::max(boarded, line.value("onHeli", 0));
    EXPECT_GT(boarded, 0) << "flown to the first soldiers by touches on the screen halves";
}

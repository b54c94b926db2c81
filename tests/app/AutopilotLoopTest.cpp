#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

// The autopilot playing the real program from its start scene, as a player would, told by its
// log lines (-v): a trace of every frame of a whole loop would be large.
class AutopilotLoopTest : public sky::test::ProgramTest {
protected:
    struct Round {
        std::vector<std::string> scenes, lines;
        std::string total, coins;
    };
    // First run on a new profile: the menus lead to mission 1's briefing, the hangar, the win
    // and its end screen; the map then offers mission 2 (won, and its end screen's next leads to
    // mission 3, whose crates it carries, and on to mission 4, where it fits door guns and fights);
    // mission 5 is not built, so with nothing left on the map it quits.
    static inline const Round kFirst{
        {"Start", "Menu", "Mission1", "Menu", "Mission2", "Mission3", "Mission4", "Menu"},
        {"  Mission 1 (Mission1): won after ", "  Mission 2 (Mission2): won after ", "  Mission 3 (Mission3): won after ",
         "  Mission 4 (Mission4): won after "},
        // 1000 to start; each reward paid at the win and again by the end screen; less the extra
        // rounds bought in mission 4's hangar
        "Total: 4 won, 0 lost; 15 soldiers saved, 3 crates delivered, 750 coins and 8 stars earned", "1736"};

    void PlayRound(const std::string& platform, const Round& r) {
        const sky::test::ProgramOutput run =
            sky::test::RunProgram("--headless --autopilot --seed 1 --frames 200000 -v" + platform + Data());
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Stopped after 200000 frames"), std::string::npos) << "it quits by itself";
        EXPECT_NE(run.output.find("Autopilot: DialogGUI: quit"), std::string::npos) << run.output;
        std::vector<std::string> scenes;
        const std::regex loaded("Scene '(\\w+)' \\(\\d+\\) loaded");
        for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), loaded); it != std::sregex_iterator(); ++it)
            scenes.push_back((*it)[1]);
        EXPECT_EQ(scenes, r.scenes);
        const size_t summary = run.output.find("Summary: " + std::to_string(r.lines.size()) + " missions played in ");
        ASSERT_NE(summary, std::string::npos) << run.output;
        size_t at = summary;
        for (const std::string& line : r.lines) {
            at = run.output.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << "\n" << run.output;
        }
        EXPECT_NE(run.output.find(r.total, summary), std::string::npos) << run.output;

        sky::test::ProgramOutput exported = sky::test::RunProgram("profile export" + Data(), " 2>/dev/null");
        ASSERT_EQ(exported.status, 0) << exported.output;
        const nlohmann::json profile = nlohmann::json::parse(exported.output);
        EXPECT_EQ(profile["AL"], "5");
        EXPECT_EQ(profile["MON"], r.coins);
        EXPECT_NE(profile["MR"][1], "0") << "mission 1 has its stars";
        EXPECT_NE(profile["MR"][2], "0") << "mission 2 has its stars";
    }
};

}  // namespace

// The whole loop by mouse, twice on one data folder: the second run replays the open missions,
// newest first, for the replay rewards.
TEST_F(AutopilotLoopTest, PlaysEveryOpenMissionThenQuitsTwiceInARowOnOneDataFolder) {
    PlayRound("", kFirst);
    PlayRound("", {{"Start", "Menu", "Mission4", "Menu", "Mission3", "Menu", "Mission2", "Menu", "Mission1", "Menu"},
                   {"  Mission 4 (Mission4): won after ", "  Mission 3 (Mission3): won after ", "  Mission 2 (Mission2): won after ",
                    "  Mission 1 (Mission1): won after "},
                   // a replay pays a quarter of the reward, rounded up, twice
                   "Total: 4 won, 0 lost; 15 soldiers saved, 3 crates delivered, 188 coins and 8 stars earned", "1918"});
}

// No keys and no mouse: taps on the screens, the screen halves in flight.
TEST_F(AutopilotLoopTest, PlaysTheSameLoopByTouchAlone) { PlayRound(" --platform android", kFirst); }

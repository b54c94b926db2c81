// The debug range played by the real program: a profile with the Minimi door guns fitted,
// the play started from the command line and the helicopter flown by keys.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace sky::test {
namespace {

namespace fs = std::filesystem;

class ProgramRange : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyhook-range-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        data = " --data-dir " + (dir / "data").string();
        ASSERT_EQ(RunProgram("profile export " + (dir / "fresh.json").string() + data).status, 0);
        nlohmann::json profile = nlohmann::json::parse(Slurp(dir / "fresh.json"));
        profile["AL"] = "5";    // past level 2: the Minimi is open
        profile["ADT"] = "9";   // MinimiDoorMounted on the door mounts
        profile["OWW"] = {"9"};
        std::ofstream(dir / "armed.json") << profile.dump();
        ASSERT_EQ(RunProgram("profile import " + (dir / "armed.json").string() + data).status, 0);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `frames` frames of the range with the input script; the trace's lines.
    std::vector<nlohmann::json> Fly(const fs::path& input, int frames) {
        const ProgramOutput run = RunProgram("--headless --scene MissionDEBUG --autostart --seed 1 --frames " +
                                             std::to_string(frames) + " --input " + input.string() + " --trace " +
                                             (dir / "trace.jsonl").string() + data);
        EXPECT_EQ(run.status, 0) << run.output;
        std::vector<nlohmann::json> lines;
        std::ifstream trace(dir / "trace.jsonl");
        for (std::string line; std::getline(trace, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path dir;
    std::string data;
};

TEST_F(ProgramRange, TheDoorGunsOfAnArmedProfileDestroyTheTargetInAHeadlessRun) {
    std::ofstream(dir / "input.jsonl") << R"({"frame": 30, "key": "Left Ctrl", "state": "down"}
{"frame": 30, "key": "Right Ctrl", "state": "down"}
{"frame": 100, "key": "Right Ctrl", "state": "up"}
{"frame": 520, "key": "Left Ctrl", "state": "up"}
)";
    const std::vector<nlohmann::json> trace = Fly(dir / "input.jsonl", 1100);
    ASSERT_EQ(trace.size(), 1100u);
    int destroyedAt = -1;
    for (int f = 0; f < static_cast<int>(trace.size()); ++f)
        if (destroyedAt < 0 && trace[f]["destroyed"].get<int>() == 1) destroyedAt = f;
    EXPECT_GT(destroyedAt, 0) << "the target went down";
    EXPECT_EQ(trace.back()["state"], "inprogress");
    EXPECT_FALSE(trace.back()["heli"]["isKilled"].get<bool>());
}

// RangeFight.jsonl is a recorded flight: up to 12 units high, left to the static target, then
// right from one enemy to the next, standing off where their fire is sparse. Its way home is
// not checked: open-loop keys drift with any change to flight or start timing.
TEST_F(ProgramRange, TheDefaultHelicopterFightsThroughTheRange) {
    const std::vector<nlohmann::json> trace = Fly(fs::path(SKYHOOK_TESTS) / "RangeFight.jsonl", 7100);
    ASSERT_FALSE(trace.empty());
    const nlohmann::json& last = trace.back();
    EXPECT_EQ(last["destroyed"].get<int>(), 4) << "the range target, the jeep, the tank and the boss";
    EXPECT_FALSE(last["heli"]["isKilled"].get<bool>());
    EXPECT_LT(last["heli"]["health"].get<float>(), last["heli"]["maxHealth"].get<float>()) << "it took fire";
    const std::string log = Slurp(dir / "data" / "skyhook.log");
    for (const char* gone : {"Enemies/Nest/Gun destroyed", "Enemies/Site/Launcher destroyed", "Jeep killed!", "Tank killed!",
                             "Enemies/Boss/Alive/Stage2/Pad/Site destroyed", "Boss killed!"})
        EXPECT_NE(log.find(gone), std::string::npos) << gone;
}

}  // namespace
}  // namespace sky::test

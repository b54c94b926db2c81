// The debug range played by the real program: a profile with the Minimi door guns fitted,
// the play started from the command line and the helicopter flown at the target by keys.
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

TEST(ProgramRange, TheDoorGunsOfAnArmedProfileDestroyTheTargetInAHeadlessRun) {
    const fs::path dir = fs::temp_directory_path() / ("skyhook-range-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = " --data-dir " + (dir / "data").string();
    ASSERT_EQ(RunProgram("profile export " + (dir / "fresh.json").string() + data).status, 0);
    nlohmann::json profile = nlohmann::json::parse(Slurp(dir / "fresh.json"));
    profile["AL"] = "5";    // past level 2: the Minimi is open
    profile["ADT"] = "9";   // MinimiDoorMounted on the door mounts
    profile["OWW"] = {"9"};
    std::ofstream(dir / "armed.json") << profile.dump();
    ASSERT_EQ(RunProgram("profile import " + (dir / "armed.json").string() + data).status, 0);

    std::ofstream(dir / "input.jsonl") << R"({"frame": 30, "key": "Left Ctrl", "state": "down"}
{"frame": 30, "key": "Right Ctrl", "state": "down"}
{"frame": 100, "key": "Right Ctrl", "state": "up"}
{"frame": 520, "key": "Left Ctrl", "state": "up"}
)";
    const ProgramOutput run = RunProgram("--headless --scene MissionDEBUG --autostart --seed 1 --frames 1100 --input " +
                                         (dir / "input.jsonl").string() + " --trace " + (dir / "trace.jsonl").string() + data);
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream trace(dir / "trace.jsonl");
    nlohmann::json last;
    int destroyedAt = -1, frames = 0;
    for (std::string line; std::getline(trace, line); ++frames) {
        last = nlohmann::json::parse(line);
        if (destroyedAt < 0 && last["destroyed"].get<int>() == 1) destroyedAt = frames;
    }
    EXPECT_EQ(frames, 1100);
    EXPECT_GT(destroyedAt, 0) << "the target went down";
    EXPECT_EQ(last["state"], "inprogress");
    EXPECT_FALSE(last["heli"]["isKilled"].get<bool>());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sky::test

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Flies the debug range with the keyboard through the real program and reads its trace.
class FlightFeelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyhook-feel-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Key events: {frame, key, down}. Returns the trace, one JSON object per frame.
    std::vector<nlohmann::json> Fly(const std::vector<std::tuple<int, const char*, bool>>& keys, int frames) {
        std::ofstream script(dir / "input.jsonl");
        for (auto& [frame, key, down] : keys)
            script << nlohmann::json{{"frame", frame}, {"key", key}, {"state", down ? "down" : "up"}}.dump() << "\n";
        script.close();
        const std::string cmd = std::string(SKYHOOK_BIN) + " --headless --scene 40 --autostart --seed 1 --frames " +
                                std::to_string(frames) + " --input " + (dir / "input.jsonl").string() + " --trace " +
                                (dir / "trace.jsonl").string() + " --data-dir " + (dir / "data").string() + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::vector<nlohmann::json> trace;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));
        return trace;
    }
    static float H(const nlohmann::json& f, const char* key) { return f["heli"][key].get<float>(); }
    // Mission 1 flown by the autopilot with seed 1; returns the exit status, output into `output`.
    int FlyMissionOne(const std::string& extra, const fs::path& trace, const fs::path& data, const fs::path& output) {
        const std::string cmd = std::string(SKYHOOK_BIN) + " --headless --scene 3 --autostart --autopilot --seed 1 " + extra +
                                " --trace " + trace.string() + " --data-dir " + data.string() + " >" + output.string() + " 2>&1";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
};

}  // namespace

TEST_F(FlightFeelTest, ClimbCeilingSinkAndLanding) {
    // Both sides for 25 s (climb to the ceiling), then let go until it has landed.
    auto t = Fly({{30, "Left Ctrl", true}, {30, "Right Ctrl", true}, {1530, "Left Ctrl", false}, {1530, "Right Ctrl", false}},
                 3600);
    ASSERT_EQ(t.size(), 3600u);
    const float climbNearGround = H(t[150], "vy");
    EXPECT_GE(climbNearGround, 3.0f);
    EXPECT_LE(climbNearGround, 8.0f);
    const float ceiling = H(t[1500], "y");
    EXPECT_GE(ceiling, 22.0f);
    EXPECT_LE(ceiling, 35.0f);
    EXPECT_LT(std::abs(H(t[1500], "vy")), 0.8f) << "the climb fades out";
    const float sink = -H(t[2100], "vy");
    EXPECT_GE(sink, 0.5f);
    EXPECT_LE(sink, 3.0f);
    EXPECT_TRUE(t.back()["heli"]["isLanded"].get<bool>());
    EXPECT_TRUE(t.back()["landed"].get<bool>());
    EXPECT_EQ(t.back()["state"], "inprogress");
    EXPECT_FLOAT_EQ(H(t.back(), "health"), H(t.back(), "maxHealth")) << "a soft landing costs nothing";
}

TEST_F(FlightFeelTest, OneSideFliesThatWayAndLettingGoLevelsOut) {
    // A short hop, then right Control held for 15 s, then let go.
    auto t = Fly({{30, "Left Ctrl", true}, {30, "Right Ctrl", true}, {120, "Left Ctrl", false}, {1020, "Right Ctrl", false}},
                 1500);
    const auto& cruising = t[1000];
    EXPECT_GE(H(cruising, "vx"), 6.0f);
    EXPECT_LE(H(cruising, "vx"), 15.0f);
    EXPECT_GT(H(cruising, "vy"), -0.5f) << "holds or gains a little height";
    EXPECT_LT(H(cruising, "roll"), -5.0f) << "rolled towards the flight";
    EXPECT_NEAR(H(cruising, "yaw"), -90.0f, 2.0f) << "the nose turned to the right after take-off";
    EXPECT_LT(std::abs(H(t.back(), "roll")), 3.0f) << "levels out by itself";
}

// The whole soldier run, played by the autopilot through the same keys a player presses.
TEST_F(FlightFeelTest, AutopilotWinsMissionOne) {
    const std::string data = (dir / "data").string();
    ASSERT_EQ(FlyMissionOne("--frames 18000", dir / "m1.jsonl", data, dir / "out.txt"), 0) << Slurp(dir / "out.txt");
    std::ifstream in(dir / "m1.jsonl");
    nlohmann::json last;
    int saved = 0;
    bool started = false;  // the hangar is pressed once the scene has opened it
    for (std::string line; std::getline(in, line);) {
        last = nlohmann::json::parse(line);
        saved = std::max(saved, last["saved"].get<int>());
        if (last["state"] == "inprogress") started = true;
        else if (started) break;
    }
    ASSERT_EQ(last["state"], "success") << "at frame " << last["frame"];
    EXPECT_LE(last["time"].get<double>(), 15 * 60.0);  // it runs for 5 minutes at most here
    EXPECT_EQ(saved, 6);

    FILE* p = popen((std::string(SKYHOOK_BIN) + " profile show --data-dir " + data + " 2>/dev/null").c_str(), "r");
    std::string shown;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) shown.append(buf, n);
    pclose(p);
    EXPECT_NE(shown.find("Missions completed: 1 of 37"), std::string::npos) << shown;
    // 1000 to start, 60 for mission 1 and the same again from the end screen
    EXPECT_NE(shown.find("Coins: 1120"), std::string::npos) << shown;
}

// Without a frame limit the run ends with the mission and says how it went; the same seed
// flies the same mission, byte for byte.
TEST_F(FlightFeelTest, AutopilotMissionOneEndsTheRunAndRepeatsExactly) {
    std::string traces[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path trace = dir / ("run" + std::to_string(run) + ".jsonl");
        const fs::path out = dir / "out.txt";
        ASSERT_EQ(FlyMissionOne("", trace, dir / ("data" + std::to_string(run)), out), 0) << Slurp(out);
        traces[run] = Slurp(trace);
        const std::string said = Slurp(out);
        EXPECT_NE(said.find("Mission 1 (Mission1): won after "), std::string::npos) << said;
        EXPECT_NE(said.find(" of game time; 6 soldiers saved, 60 coins and "), std::string::npos) << said;
    }
    EXPECT_TRUE(traces[0] == traces[1]) << "the two traces differ";
    std::vector<nlohmann::json> frames;
    std::istringstream lines(traces[0]);
    for (std::string line; std::getline(lines, line);) frames.push_back(nlohmann::json::parse(line));
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.back()["state"], "success");
    EXPECT_EQ(frames[frames.size() - 2]["state"], "inprogress") << "the run stops in the frame the mission is won";
}

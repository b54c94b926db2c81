#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string output;
};

Result RunGame(const std::string& args) {
    const std::string cmd = std::string(SKYHOOK_BIN) + " " + args + " 2>&1";
    Result r{0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyhook-runner-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    // An asset folder with the real catalogue, and one scene replaced by the given text.
    fs::path AssetsWith(const std::string& sceneFile, const std::string& text) {
        fs::path a = dir / "assets";
        fs::create_directories(a / "scenes");
        fs::copy(fs::path(SKYHOOK_ASSETS), a, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ofstream(a / "scenes" / sceneFile) << text;
        return a;
    }
    std::string Data() const { return "--data-dir " + (dir / "data").string(); }
    fs::path dir;
};

}  // namespace

TEST_F(RunnerTest, HeadlessStartSceneRunsAndExitsCleanly) {
    Result r = RunGame("--headless --frames 120 " + Data());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Scene 'Start' (0) loaded"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "skyhook.log"));
}

TEST_F(RunnerTest, SameSeedAndInputGiveTheSameTrace) {
    fs::path input = dir / "input.jsonl";
    std::ofstream(input) << "{\"frame\": 3, \"key\": \"Left Ctrl\", \"state\": \"down\"}\n"
                            "{\"frame\": 5, \"touch\": 0, \"phase\": \"began\", \"x\": 100, \"y\": 300}\n"
                            "{\"frame\": 9, \"touch\": 0, \"phase\": \"ended\"}\n";
    std::string common = "--headless --frames 90 --seed 7 --input " + input.string() + " " + Data() + " --trace ";
    ASSERT_EQ(RunGame(common + (dir / "a.jsonl").string()).status, 0);
    ASSERT_EQ(RunGame(common + (dir / "b.jsonl").string()).status, 0);
    std::string a = Slurp(dir / "a.jsonl");
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 90);
    EXPECT_EQ(a, Slurp(dir / "b.jsonl"));
}

TEST_F(RunnerTest, MisspelledFieldStopsWithFileObjectAndField) {
    fs::path assets = AssetsWith("Start.json", R"({"name": "Start", "objects": [{"name": "Cam", "postion": [0, 0, 0]}]})");
    Result r = RunGame("--headless --frames 5 --assets " + assets.string() + " " + Data());
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("scenes/Start.json: object 'Cam': unknown field 'postion'"), std::string::npos) << r.output;
}

TEST_F(RunnerTest, BrokenLevelDataStopsWithStatus1AndTheReason) {
    struct Case { std::string file, text, says; };
    const Case cases[] = {
        {"Start.json", R"({"name": 5, "objects": []})", "scenes/Start.json: field 'name': expected a string, got a number"},
        {"Start.json", R"({"name": "Start", "objects": [{"name": "A", "layer": 4294967296}]})",
         "scenes/Start.json: object 'A': field 'layer': 4294967296 is out of range (0 to 31)"},
        {"scenes.json", R"({"scenes": [{"index": 4294967299, "name": "Start", "file": "scenes/Start.json"}]})",
         "scenes/scenes.json: object 'scene 0': field 'index': 4294967299 is out of range (0 to 2147483647)"},
    };
    for (const Case& c : cases) {
        fs::path assets = AssetsWith(c.file, c.text);
        Result r = RunGame("--headless --frames 5 --assets " + assets.string() + " " + Data());
        EXPECT_EQ(r.status, 1) << c.text << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        fs::remove_all(assets);
    }
}

TEST_F(RunnerTest, BadCommandLinesAndFilesGiveUsageAndStatus2) {
    fs::path bad = dir / "bad.jsonl";
    std::ofstream(bad) << "{\"frame\": 1, \"key\": \"Space\", \"state\": \"down\"}\n{\"frame\": 2, \"key\": \"Nope\", \"state\": \"down\"}\n";
    struct Case { std::string args; int status; std::string says; };
    const Case cases[] = {
        {"--bogus", 2, "--bogus"},
        {"--size 10x", 2, "--size"},
        {"--frames many", 2, "--frames"},
        {"--input /nonexistent/file", 2, "--input"},
        {"--headless --frames 1 --input " + bad.string(), 2, bad.string() + ":2: unknown key \"Nope\""},
        {"--headless --frames 1 --scene NoSuchScene", 2, "No scene 'NoSuchScene'"},
    };
    for (const Case& c : cases) {
        Result r = RunGame(c.args + " " + Data());
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(RunnerTest, WindowedRunWritesAScreenshotOfItsLastFrame) {
    fs::path shot = dir / "shot.png";
    Result r = RunGame("--frames 20 --size 320x240 --screenshot " + shot.string() + " " + Data());
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(shot, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

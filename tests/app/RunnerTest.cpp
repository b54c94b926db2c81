/*
 * Starts the built program as a child process and judges it from outside, by its exit status,
 * printed text, log, store, trace and screenshot files. Runs that end by themselves go through
 * RunProgram, which blocks until the exit; the stop-signal test uses Start and WaitFor instead,
 * because it has to act while the game is running. The fixture gives each test an empty data
 * folder, and a test that needs a second fresh profile deletes that folder between runs.
 * AssetsWith supplies broken or tiny scenes from a copy, so the real assets stay untouched.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "ProgramRun.h"
#include "store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

using sky::test::ProgramOutput;
using sky::test::Slurp;

using sky::test::RunProgram;

// The game in the background, its output going to a file.
pid_t Start(const std::string& args, const fs::path& output) {
    // With exec the shell is replaced by the program, so the pid returned here is the game's own
    // and a signal sent to it reaches the game, not a shell in between.
    const std::string cmd = "exec " + std::string(SKYHOOK_BIN) + " " + args;
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both streams share one descriptor and so one file position, which keeps their lines in
        // order instead of overwriting each other.
        dup2(fd, 1);
        dup2(fd, 2);
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without running the exit handlers or
        // flushing the stdio buffers inherited from the test process.
        _exit(127);
    }
    return pid;
}

// The exit status, or -1 when it had to be killed after the timeout.
int WaitFor(pid_t pid, std::chrono::seconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    int raw = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop can watch the clock
    // between polls.
    while (waitpid(pid, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            // A killed child stays a zombie until it is waited for; this wait may block, as
            // SIGKILL cannot be ignored.
            waitpid(pid, &raw, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal also gives -1, so a program that dies of SIGTERM without handling
    // it does not pass for a clean stop.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class RunnerTest : public sky::test::ProgramTest {
protected:
    // An asset folder with the real catalogue, and one scene replaced by the given text.
    fs::path AssetsWith(const std::string& sceneFile, const std::string& text) {
        fs::path a = dir / "assets";
        fs::create_directories(a / "scenes");
        // The copy comes first and the given text second, otherwise the real file would overwrite
        // the replacement.
        fs::copy(fs::path(SKYHOOK_ASSETS), a, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the program is started.
        std::ofstream(a / "scenes" / sceneFile) << text;
        return a;
    }
};

}  // namespace

TEST_F(RunnerTest, HeadlessStartSceneRunsAndExitsCleanly) {
    ProgramOutput r = RunProgram("--headless --frames 120 " + Data());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(Slurp(dir / "data" / "skyhook.log").find("Scene 'Start' (0) loaded"), std::string::npos);
}

// The log file gets the debug line in the quiet run too; -v changes only what is printed. The
// first run proves both halves, the second that the same line can reach the console.
TEST_F(RunnerTest, GameCommentaryReachesTheConsoleOnlyWithVerbose) {
    const std::string run = "--headless --scene Mission1 --autostart --frames 120 " + Data();
    ProgramOutput quiet = RunProgram(run);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("Checkpoint Hit!"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
    EXPECT_NE(Slurp(dir / "data" / "skyhook.log").find("[debug] Checkpoint Hit!"), std::string::npos);
    ProgramOutput verbose = RunProgram(run + " -v");
    EXPECT_NE(verbose.output.find("[debug] Checkpoint Hit!"), std::string::npos) << verbose.output;
}

// The differing frame counts tell the two logs apart: after the second run, "2 frames" must have
// moved to skyhook.log.1 and "3 frames" must stand in skyhook.log.
TEST_F(RunnerTest, EachRunKeepsThePreviousLog) {
    ASSERT_EQ(RunProgram("--headless --frames 2 --seed 11 " + Data()).status, 0);
    ASSERT_EQ(RunProgram("--headless --frames 3 --seed 12 " + Data()).status, 0);
    EXPECT_NE(Slurp(dir / "data" / "skyhook.log.1").find("Stopped after 2 frames"), std::string::npos);
    EXPECT_NE(Slurp(dir / "data" / "skyhook.log").find("Stopped after 3 frames"), std::string::npos);
}

TEST_F(RunnerTest, NoSoundCardGivesOneLine) {
    // ALSA with a card that exists nowhere fails the same way on every machine.
    const std::string cmd = "SDL_AUDIODRIVER=alsa ALSA_CARD=skyhook-no-such-card " + std::string(SKYHOOK_BIN) +
                            " --headless --frames 2 " + Data() + " 2>&1";
    // Opened by hand because the variables must stand before the program's name, where RunProgram
    // has no place for them. The raw pclose value is 0 only for a normal exit with status 0.
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ASSERT_EQ(pclose(p), 0) << out;
    EXPECT_EQ(out.find("ALSA lib"), std::string::npos) << out;
    std::size_t lines = 0;
    // Each search starts one character past the last match, so every occurrence is counted and a
    // repeated message gives 2 or more.
    for (std::size_t at = out.find("no sound device"); at != std::string::npos; at = out.find("no sound device", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << out;
}

// Covers both signals without a window and SIGTERM with one. Each case starts the game, waits for
// proof in the log that the mission is under way, sends the signal, and then expects status 0, the
// signal's name in the log and a saved document.
TEST_F(RunnerTest, StopSignalsEndTheRunWithASave) {
    struct Case { const char* mode; int signal; };
    for (const Case c : {Case{"--headless", SIGTERM}, Case{"--headless", SIGINT}, Case{"--size 320x240", SIGTERM}}) {
        // Without this the next case would find the previous case's checkpoint line and save, and
        // pass without having produced its own.
        fs::remove_all(dir / "data");
        const fs::path out = dir / "out.txt";
        const pid_t pid = Start(std::string(c.mode) + " --scene Mission1 --autostart " + Data(), out);
        // Well into the mission, where losing focus pauses it and saves.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Slurp gives an empty string for a file that does not exist yet, so the loop also covers
        // the time before the log is created. After 120 seconds it gives up and the signal is sent
        // anyway, which lets the checks below report what happened.
        while (Slurp(dir / "data" / "skyhook.log").find("Checkpoint Hit!") == std::string::npos &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(pid, c.signal);
        EXPECT_EQ(WaitFor(pid, std::chrono::seconds(120)), 0) << c.mode << "\n" << Slurp(out);
        const std::string log = Slurp(dir / "data" / "skyhook.log");
        EXPECT_NE(log.find(c.signal == SIGINT ? "Stopping on SIGINT" : "Stopping on SIGTERM"), std::string::npos) << c.mode << "\n" << log;
        // A run that ends on its own saves nothing this early, so the document is the stop's save.
        auto store = sky::KeyValueStore::Open(dir / "data" / "store.db");
        ASSERT_NE(store, nullptr);
        EXPECT_NE(store->GetString("saveData").find("\"MON\""), std::string::npos) << c.mode;
    }
}

// On Linux /dev/full opens normally but fails each write with "No space left on device", so this
// exercises the write errors and not the opening of the file.
TEST_F(RunnerTest, WriteErrorsOfTraceAndScreenshotFailTheRun) {
    ProgramOutput r = RunProgram("--headless --frames 30 --trace /dev/full " + Data());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("Cannot write the trace to /dev/full: No space left on device"), std::string::npos) << r.output;
    ProgramOutput shot = RunProgram("--headless --frames 2 --size 64x64 --screenshot /dev/full " + Data());
    EXPECT_EQ(shot.status, 1) << shot.output;
    EXPECT_NE(shot.output.find("cannot write screenshot /dev/full: No space left on device"), std::string::npos) << shot.output;
}

TEST_F(RunnerTest, SameSeedAndInputGiveTheSameTrace) {
    fs::path input = dir / "input.jsonl";
    std::ofstream(input) << "{\"frame\": 3, \"key\": \"Left Ctrl\", \"state\": \"down\"}\n"
                            "{\"frame\": 5, \"touch\": 0, \"phase\": \"began\", \"x\": 100, \"y\": 300}\n"
                            "{\"frame\": 9, \"touch\": 0, \"phase\": \"ended\"}\n";
    // Both runs use the same data folder, so the second starts with whatever the first left there
    // and must still give the same trace.
    std::string common = "--headless --frames 90 --seed 7 --input " + input.string() + " " + Data() + " --trace ";
    ASSERT_EQ(RunProgram(common + (dir / "a.jsonl").string()).status, 0);
    ASSERT_EQ(RunProgram(common + (dir / "b.jsonl").string()).status, 0);
    std::string a = Slurp(dir / "a.jsonl");
    // One line per frame: 90 frames, 90 line ends. This also keeps two empty traces from counting
    // as equal.
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 90);
    EXPECT_EQ(a, Slurp(dir / "b.jsonl"));
}

TEST_F(RunnerTest, MisspelledFieldStopsWithFileObjectAndField) {
    // The misspelling is deliberate: the loader has to reject an unknown field, not skip it and
    // leave the object at its default position.
    fs::path assets = AssetsWith("Start.json", R"({"name": "Start", "objects": [{"name": "Cam", "postion": [0, 0, 0]}]})");
    ProgramOutput r = RunProgram("--headless --frames 5 --assets " + assets.string() + " " + Data());
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("scenes/Start.json: object 'Cam': unknown field 'postion'"), std::string::npos) << r.output;
}

TEST_F(RunnerTest, BrokenLevelDataStopsWithStatus1AndTheReason) {
    struct Case { std::string file, text, says; };
    // The large numbers are chosen to look valid if cut to 32 bits: 4294967296 is 2^32 and would
    // become layer 0, 4294967299 is 2^32 + 3 and would become index 3. The range must therefore be
    // checked before the value is narrowed.
    const Case cases[] = {
        {"Start.json", R"({"name": 5, "objects": []})", "scenes/Start.json: field 'name': expected a string, got a number"},
        {"Start.json", R"({"name": "Start", "objects": [{"name": "A", "layer": 4294967296}]})",
         "scenes/Start.json: object 'A': field 'layer': 4294967296 is out of range (0 to 31)"},
        {"scenes.json", R"({"scenes": [{"index": 4294967299, "name": "Start", "file": "scenes/Start.json"}]})",
         "scenes/scenes.json: object 'scene 0': field 'index': 4294967299 is out of range (0 to 2147483647)"},
    };
    for (const Case& c : cases) {
        fs::path assets = AssetsWith(c.file, c.text);
        ProgramOutput r = RunProgram("--headless --frames 5 --assets " + assets.string() + " " + Data());
        EXPECT_EQ(r.status, 1) << c.text << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        fs::remove_all(assets);
    }
}

TEST_F(RunnerTest, BadCommandLinesAndFilesGiveUsageAndStatus2) {
    fs::path bad = dir / "bad.jsonl";
    std::ofstream(bad) << "{\"frame\": 1, \"key\": \"Space\", \"state\": \"down\"}\n{\"frame\": 2, \"key\": \"Nope\", \"state\": \"down\"}\n";
    struct Case { std::string args; int status; std::string says; };
    // Several values sit just past a limit: 1000000001 is one above the largest frame count,
    // 4294967296 one above the largest seed, and 18446744073709551616 is 2^64, one more than an
    // unsigned 64-bit number holds. The nan case matters because comparisons with nan are false,
    // so a test for "too small or too large" alone would let it through.
    const Case cases[] = {
        {"--bogus", 2, "--bogus"},
        {"--size 10x", 2, "--size"},
        {"--frames many", 2, "--frames"},
        {"--headless --frames -1", 2, "--frames: expected a whole number from 1 to 1000000000, got '-1'"},
        {"--headless --frames 18446744073709551616", 2, "--frames: expected a whole number"},
        {"--headless --frames 0", 2, "--frames: expected a whole number"},
        {"--headless --frames 1000000001", 2, "--frames: expected a whole number"},
        {"--headless --frames 5 --dt nan", 2, "--dt: expected seconds from 0.0001 to 1, got 'nan'"},
        {"--headless --frames 5 --dt inf", 2, "--dt: expected seconds"},
        {"--headless --frames 5 --dt -0.5", 2, "--dt: expected seconds"},
        {"--headless --frames 5 --seed 4294967296", 2, "--seed: expected a whole number from 0 to 4294967295"},
        {"--headless --frames 5 --seed -1", 2, "--seed: expected a whole number"},
        {"--input /nonexistent/file", 2, "--input"},
        {"--headless --frames 1 --input " + bad.string(), 2, bad.string() + ": object 'line 2': field 'key': unknown key \"Nope\""},
        {"--headless --frames 1 --scene NoSuchScene", 2, "No scene 'NoSuchScene'"},
    };
    for (const Case& c : cases) {
        ProgramOutput r = RunProgram(c.args + " " + Data());
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(RunnerTest, WindowedAndHeadlessRunsWriteTheSameScreenshotOfTheLastFrame) {
    const std::string run = "--scene Mission1 --autostart --frames 20 --size 320x240 " + Data() + " --screenshot ";
    ProgramOutput windowed = RunProgram(run + (dir / "windowed.png").string());
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    // The first run may have left a save or settings, and the second must not start from them.
    fs::remove_all(dir / "data");  // the same fresh profile for both
    ProgramOutput headless = RunProgram("--headless " + run + (dir / "headless.png").string());
    ASSERT_EQ(headless.status, 0) << headless.output;
    const std::string png = Slurp(dir / "windowed.png");
    // Bytes 1 to 3 of a PNG spell its name, so two equal files that are not pictures do not pass.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files on a mismatch.
    EXPECT_TRUE(png == Slurp(dir / "headless.png")) << "the two screenshots differ";
}

// Screens are part of every run: a canvas in the scene is drawn over the 3D picture.
TEST_F(RunnerTest, ScreensAreDrawnOverTheScene) {
    // The panel's anchors run from a quarter to three quarters of the screen, which is pixels 16
    // to 48 of 64. The pixel at (32, 32) lies inside it and (4, 4) outside, where only the black
    // background shows.
    fs::path assets = AssetsWith("Start.json", R"({"name": "Start", "objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "clearMode": "SolidColor", "backgroundColor": "#000000"}]},
        {"name": "Screen", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0.25, 0.25], "anchorMax": [0.75, 0.75]},
                                             {"type": "Image", "color": "#ff0000"}]}]}]})");
    const fs::path shot = dir / "ui.png";
    ProgramOutput r = RunProgram("--headless --frames 2 --size 64x64 --assets " + assets.string() + Data() + " --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    int w = 0, h = 0, n = 0;
    // Three channels are forced here, matching the factor 3 in the lambda below; n receives the
    // count stored in the file and is not used.
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    auto at = [&](int x, int y) { return px + 3 * (y * w + x); };
    EXPECT_GT(at(32, 32)[0], 200) << "the panel covers the middle";
    EXPECT_LT(at(32, 32)[1], 50);
    EXPECT_LT(at(4, 4)[0], 50) << "the corner keeps the camera's black";
    stbi_image_free(px);
}

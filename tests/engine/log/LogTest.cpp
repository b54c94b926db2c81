/*
 * Follows log lines to the places they can end up: a LogCapture in memory, stderr, and a
 * skyhook.log file in a temporary folder. The console level and the open file belong to the log
 * functions and not to a test object, so the tests that change the level set it to Debug again.
 * TempDir gives the file tests an empty folder and closes the log when it goes out of scope. Those
 * tests call CloseFile before they read the text back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "log/Log.h"

namespace sky {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        path = std::filesystem::temp_directory_path() / ("skyhook_log_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // Runs even when an ASSERT leaves the test early, so the log is closed before its folder
        // is deleted.
        log::CloseFile();
        std::filesystem::remove_all(path);
    }
};

TEST(LogCapture, RecordsBareTextOfEveryLevel) {
    LogCapture cap;
    log::Debug("d {}", 1);
    log::Info("i {}", "two");
    log::Warn("w {:.1f}", 3.0);
    log::Error("e");
    EXPECT_EQ(cap.lines(), (std::vector<std::string>{"d 1", "i two", "w 3.0", "e"}));
    EXPECT_TRUE(cap.Contains("i two"));
    // Contains compares a whole line, ContainsPart a piece of one: "i tw" fails here although "i
    // two" was recorded.
    EXPECT_FALSE(cap.Contains("i tw"));
    EXPECT_TRUE(cap.ContainsPart("tw"));
    cap.Clear();
    EXPECT_TRUE(cap.lines().empty());
}

TEST(LogCapture, NestedCapturesAllReceiveLinesWhileAlive) {
    LogCapture outer;
    log::Info("before");
    {
        LogCapture inner;
        log::Info("both");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"both"});
    }
    log::Info("after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"before", "both", "after"}));
}

TEST(LogConsole, WritesLevelAndTextAndHonoursConsoleLevel) {
    testing::internal::CaptureStderr();
    log::Warn("rotor {}", "stalled");
    log::SetConsoleLevel(LogLevel::Error);
    log::Warn("hidden");
    log::Error("shown");
    log::SetConsoleLevel(LogLevel::Debug);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[warning] rotor stalled\n[error] shown\n");
}

TEST(LogFile, GetsEveryLevelEvenBelowConsoleLevel) {
    TempDir dir;
    ASSERT_TRUE(log::OpenFile(dir.path));
    log::SetConsoleLevel(LogLevel::Error);
    log::Debug("quiet detail");
    log::SetConsoleLevel(LogLevel::Debug);
    log::CloseFile();
    log::Info("not in the file");
    const std::string text = ReadAll(dir.path / "skyhook.log");
    EXPECT_NE(text.find("[debug] quiet detail\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("not in the file"), std::string::npos) << text;
}

TEST(LogFile, EachOpenKeepsThePreviousRunsLog) {
    TempDir dir;
    for (const char* run : {"first run", "second run", "third run"}) {
        ASSERT_TRUE(log::OpenFile(dir.path));
        log::Info("{}", run);
        log::CloseFile();
    }
    const std::string current = ReadAll(dir.path / "skyhook.log");
    const std::string previous = ReadAll(dir.path / "skyhook.log.1");
    EXPECT_NE(current.find("third run"), std::string::npos) << current;
    // Opening moves the existing log to skyhook.log.1 and replaces what was there. The third open
    // therefore pushes "second run" into .1 and drops "first run".
    EXPECT_EQ(current.find("second run"), std::string::npos) << current;
    EXPECT_NE(previous.find("second run"), std::string::npos) << previous;
    EXPECT_EQ(previous.find("first run"), std::string::npos) << previous;
}

TEST(LogFile, UnwritableFolderIsReportedAndLoggingGoesOn) {
    TempDir dir;
    // A plain file where the folder should be.
    const auto notAFolder = dir.path / "data";
    std::ofstream(notAFolder) << "x";
    LogCapture cap;
    EXPECT_FALSE(log::OpenFile(notAFolder));
    // The capture was made before OpenFile so that it catches the report. ASSERT stops the test
    // here, because the next check reads lines()[0].
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_NE(cap.lines()[0].find((notAFolder / "skyhook.log").string()), std::string::npos) << cap.lines()[0];
    log::Info("still fine");
    EXPECT_TRUE(cap.Contains("still fine"));
}

}  // namespace
}  // namespace sky

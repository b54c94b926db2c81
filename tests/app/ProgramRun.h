// Runs the real skyhook program for the app tests, each test in a folder of its own.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace sky::test {

struct ProgramOutput {
    int status = -1;
    std::string output;
};

// The program with these arguments; what it prints (both streams unless redirect says otherwise)
// and its exit status, -1 when it did not exit by itself.
inline ProgramOutput RunProgram(const std::string& args, const std::string& redirect = " 2>&1") {
    const std::string cmd = std::string(SKYHOOK_BIN) + " " + args + redirect;
    ProgramOutput r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A fresh folder per test, named after the test so parallel runs never share one.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("skyhook-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // " --data-dir DIR/data", to append to a command line.
    std::string Data() const { return " --data-dir " + (dir / "data").string(); }

    std::filesystem::path dir;
};

}  // namespace sky::test

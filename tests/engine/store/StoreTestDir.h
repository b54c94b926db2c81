/*
 * Gives a store test an empty folder under the system's temporary directory, named after process
 * and test so parallel runs stay apart.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace sky {

// A fresh folder per test, removed afterwards.
struct StoreTestDir {
    std::filesystem::path path;
    StoreTestDir() {
        // Must run inside a test: outside one, gtest has no current test info.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("skyhook_store_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~StoreTestDir() { std::filesystem::remove_all(path); }
    std::filesystem::path file() const { return path / "prefs.db"; }
};

}  // namespace sky

/*
 * Checks that killing a process in the middle of saving leaves a document that still loads. A
 * forked child opens the store and saves without pause, and the parent kills it after a random
 * wait, reopens the same file and loads it. All rounds use one file, so each starts from what the
 * previous kill left behind.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/log/Log.h"
#include "game/profile/SaveDocumentReader.h"
#include "tests/game/profile/ProfileFixture.h"

namespace sky::test {
namespace {

namespace fs = std::filesystem;

// Saves as fast as it can, each save with a different coin count, until killed.
[[noreturn]] void SaveForever(const fs::path& file) {
    log::SetConsoleLevel(LogLevel::Error);
    auto store = KeyValueStore::Open(file);
    // _exit skips the exit handlers and test state copied by fork. The codes 3 and 4 show up in
    // the parent's failure message.
    if (!store) _exit(3);
    GameSettings tables;
    User::ResetToInitial();
    User::SetStore(store.get());
    if (!User::Load()) _exit(4);
    User::started = true;
    // Ends the child by itself if the parent dies first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 1; std::chrono::steady_clock::now() < deadline; ++i) {
        User::coins = i;
        User::Save();
    }
    _exit(0);  // the parent should have killed us long before
}

TEST(SaveKill, AKilledSaveLeavesOneWholeDocument) {
    const fs::path dir = fs::temp_directory_path() / ("skyhook-kill-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The store is opened and closed in its own block, so no open handle is carried over the fork.
    const fs::path file = dir / "store.db";
    {
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store);
        store->SetString("saveData", R"({"MON":"0"})");
        ASSERT_TRUE(store->Flush());
    }
    // The fixed seed repeats the waits, though scheduling still shifts where each kill lands.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> waitMicros(500, 30000);
    int lastCoins = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Wait for the child to be gone before opening the file, or both could use it at once.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early with " << WEXITSTATUS(status);

        std::string error;
        auto store = KeyValueStore::Open(file, &error);
        ASSERT_TRUE(store) << error;
        // The fallback is not JSON, so a lost entry fails the next check.
        const std::string text = store->GetString("saveData", "<missing>");
        const auto doc = SaveDocumentReader::Decode(text);
        ASSERT_TRUE(doc && doc->is_object()) << text.substr(0, 200);

        GameSettings tables;
        User::ResetToInitial();
        User::SetStore(store.get());
        ASSERT_TRUE(User::Load());
        EXPECT_TRUE(User::LastLoadProblems.empty());
        EXPECT_GE(User::coins, 0);
        lastCoins = User::coins;
        // User holds a plain pointer to this round's store, so it is cleared before the store is
        // destroyed.
        User::SetStore(nullptr);
        User::ResetToInitial();
    }
    RecordProperty("coins_after_last_kill", lastCoins);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sky::test

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestDir.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

// Written in the same flush as the counter; its length changes so pages change too.
std::string TextFor(std::int64_t n) { return std::string(static_cast<std::size_t>(n % 700), 'a' + n % 26) + std::to_string(n); }

[[noreturn]] void WriterChild(const std::filesystem::path& file, int reportFd) {
    auto store = KeyValueStore::Open(file);
    if (!store) ::_exit(3);
    for (std::int64_t n = store->GetInt("counter", 0) + 1;; ++n) {
        store->SetInt("counter", n);
        store->SetString("text", TextFor(n));
        if (!store->Flush()) ::_exit(4);
        // 8 bytes is below PIPE_BUF, so each report arrives whole.
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(5);
    }
}

// Returns the last value the child said it had flushed, or -1.
std::int64_t LastReported(int fd) {
    std::int64_t last = -1, n = 0;
    while (::read(fd, &n, sizeof n) == sizeof n) last = n;
    return last;
}

TEST(KeyValueStoreKill, KilledWriterAlwaysLeavesAWholeFlushedValue) {
    StoreTestDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pauseUs(0, 12000);

    std::int64_t known = 0;  // the value read after the previous kill
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            WriterChild(dir.file(), fds[1]);
        }
        ::close(fds[1]);
        // Two flushes in before the random pause, so a slow disk still sees the writer run.
        std::int64_t early = -1;
        for (int i = 0; i < 2; ++i)
            if (::read(fds[0], &early, sizeof early) != sizeof early) early = -1;
        ::usleep(static_cast<useconds_t>(pauseUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself with " << WEXITSTATUS(status);
        const std::int64_t reported = std::max(early, LastReported(fds[0]));
        ::close(fds[0]);

        std::string error;
        auto store = KeyValueStore::Open(dir.file(), &error);
        ASSERT_TRUE(store) << error;
        const std::int64_t value = store->GetInt("counter", 0);
        const std::int64_t floor = std::max(known, reported);
        // The flush in flight when the kill came may or may not have landed.
        EXPECT_GE(value, floor);
        EXPECT_LE(value, floor + 1);
        if (value > 0) {
            EXPECT_EQ(store->GetString("text"), TextFor(value));
        }
        known = value;
    }
    EXPECT_GT(known, 40) << "the writer hardly ran; the kills proved little";
}

}  // namespace
}  // namespace sky

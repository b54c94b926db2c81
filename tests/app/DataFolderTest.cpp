// What the program does with its data folder: one game per folder, saves that could not be
// made durable, a damaged store, and profile output that cannot be written.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using sky::test::ProgramOutput;
using sky::test::RunProgram;

// Data() here takes the place of the fixture's, so store.db and skyhook.lock lie directly in dir,
// where the tests open, lock or overwrite them by path.
class DataFolderTest : public sky::test::ProgramTest {
protected:
    // The data folder is the test's own folder.
    std::string Data() const { return " --data-dir " + dir.string(); }
    bool Has(const ProgramOutput& r, const std::string& part) const { return r.output.find(part) != std::string::npos; }

};

// Commands that only read the profile (show, export) succeed with 0 while the folder is held; a
// second game, an import and a reset end with 2.
TEST_F(DataFolderTest, ASecondGameOnTheFolderStopsButTheProfileCanStillBeRead) {
    ASSERT_EQ(RunProgram("--headless --frames 5" + Data()).status, 0);
    // What a running game holds.
    const int fd = ::open((dir / "skyhook.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // An flock belongs to the open file description, so a program that opens the lock file itself
    // conflicts with this one. LOCK_NB makes the test fail at once instead of hanging if something
    // else holds the lock.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    const ProgramOutput second = RunProgram("--headless --frames 5" + Data());
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_TRUE(Has(second, "the data folder " + dir.string() + " is in use by another Skyhook")) << second.output;
    const std::string exported = R"({"MON":"1"})";  // what an export over the lock file leaves
    // Writing through the locked descriptor changes the file's text but not the lock. The text is
    // now JSON and no process number, so the refusal has to leave out its "(process" part.
    ASSERT_EQ(::write(fd, exported.data(), exported.size()), static_cast<ssize_t>(exported.size()));
    EXPECT_FALSE(Has(RunProgram("--headless --frames 5" + Data()), "(process")) << "no process number to name";
    EXPECT_EQ(RunProgram("profile show" + Data()).status, 0);
    EXPECT_EQ(RunProgram("profile export" + Data()).status, 0);
    std::ofstream(dir / "in.json") << "{}";
    const ProgramOutput import = RunProgram("profile import " + (dir / "in.json").string() + Data());
    EXPECT_EQ(import.status, 2);
    EXPECT_TRUE(Has(import, "is in use")) << import.output;
    EXPECT_EQ(RunProgram("profile reset --yes" + Data()).status, 2);

    ::close(fd);
    // Closing the descriptor gave up the lock, yet the file remains with the JSON in it. A
    // leftover lock file must not keep a game from starting.
    EXPECT_EQ(RunProgram("--headless --frames 5" + Data()).status, 0);
}

TEST_F(DataFolderTest, AHeadlessRunWhoseLastFlushFailedExitsWithThree) {
    ASSERT_EQ(RunProgram("--headless --frames 5" + Data()).status, 0);
    // Another program holds the store's write lock for the whole run.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "store.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock now, not at the first write. Others can still read the
    // store, so the run gets through its frames and fails only when it flushes.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const ProgramOutput locked = RunProgram("--headless --frames 200" + Data());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(locked.status, 3) << locked.output;
    EXPECT_TRUE(Has(locked, (dir / "store.db").string() + "': cannot flush: database is locked")) << locked.output;
    EXPECT_TRUE(Has(locked, "unflushed writes; they are dropped")) << locked.output;

    // The same command succeeds once the lock is gone, so the 3 came from the lock and the store
    // is still usable.
    EXPECT_EQ(RunProgram("--headless --frames 200" + Data()).status, 0);
}

TEST_F(DataFolderTest, ADamagedStoreIsNamedAndResetMovesItAside) {
    // An SQLite file starts with a fixed header, which a run of Z does not match. The size, 8192
    // bytes, is how the file is recognised after the move.
    std::ofstream(dir / "store.db") << std::string(8192, 'Z');
    const ProgramOutput start = RunProgram("--headless --frames 5" + Data());
    EXPECT_EQ(start.status, 1);
    EXPECT_TRUE(Has(start, "the store '" + (dir / "store.db").string() + "' is damaged")) << start.output;

    const ProgramOutput show = RunProgram("profile show" + Data());
    EXPECT_EQ(show.status, 2);
    EXPECT_TRUE(Has(show, "'skyhook profile reset' moves the damaged file aside")) << show.output;

    const ProgramOutput reset = RunProgram("profile reset --yes" + Data());
    EXPECT_EQ(reset.status, 0) << reset.output;
    EXPECT_TRUE(Has(reset, "is moved to " + (dir / "store.db.damaged-").string())) << reset.output;
    int kept = 0;
    // The name's ending after the dash is not known here, so the folder is searched by prefix. The
    // comparison adds 1 only for a file that still has 8192 bytes; a truncated copy would leave
    // kept at 0.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("store.db.damaged-")) kept += fs::file_size(e.path()) == 8192;
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(RunProgram("--headless --frames 5" + Data()).status, 0);
}

TEST_F(DataFolderTest, ProfileOutputThatCannotBeWrittenFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The order of the redirections matters: stderr is first joined to the captured output, then
    // stdout alone goes to /dev/full, where each write fails for lack of space. Swapped, the
    // message would be lost there too.
    const ProgramOutput r = RunProgram("profile export" + Data(), " 2>&1 >/dev/full");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(Has(r, "Cannot write to standard output: No space left on device")) << r.output;
    EXPECT_EQ(RunProgram("profile export /dev/full" + Data()).status, 1);
    // Naming the store itself as the target is refused with 2, unlike the 1 of a write that
    // failed.
    EXPECT_EQ(RunProgram("profile export " + (dir / "store.db").string() + Data()).status, 2);
}

TEST_F(DataFolderTest, ImportFromAPipeAndRestoreOfABackup) {
    ASSERT_EQ(RunProgram("--headless --frames 5" + Data()).status, 0);
    const ProgramOutput exported = RunProgram("profile export " + (dir / "mine.json").string() + Data());
    ASSERT_EQ(exported.status, 0) << exported.output;
    std::string doc;
    {
        std::ifstream in(dir / "mine.json");
        std::getline(in, doc);
    }
    const auto coins = doc.find("\"MON\":\"1000\"");
    ASSERT_NE(coins, std::string::npos) << doc;
    // 12 is the length of "MON":"1000" with its quotes: 5 for the key, 1 for the colon, 6 for the
    // value. The search relies on an export without spaces, all on the first line.
    doc.replace(coins, 12, "\"MON\":\"4242\"");
    std::ofstream(dir / "rich.json") << doc;

    const ProgramOutput import = RunProgram("profile import /dev/stdin" + Data() + " < /dev/null");
    EXPECT_EQ(import.status, 2);  // an empty pipe is no save
    // The profile has 1000 coins before this import and before the piped one, so the check after
    // the restore does not depend on which backup is listed first.
    ASSERT_EQ(RunProgram("profile import " + (dir / "mine.json").string() + Data()).status, 0);
    const ProgramOutput piped = RunProgram("profile import /dev/stdin" + Data() + " < " + (dir / "rich.json").string());
    ASSERT_EQ(piped.status, 0) << piped.output;
    EXPECT_TRUE(Has(RunProgram("profile show" + Data()), "Coins: 4242"));

    const ProgramOutput list = RunProgram("profile backups" + Data());
    ASSERT_EQ(list.status, 0);
    const auto at = list.output.find("saveData.backup-");
    ASSERT_NE(at, std::string::npos) << list.output;
    // The key runs from the prefix up to the next space: the second argument is a length, hence
    // the end position less at.
    const std::string key = list.output.substr(at, list.output.find(' ', at) - at);
    EXPECT_TRUE(Has(list, "level 2, 1000 coins")) << list.output;
    const ProgramOutput restore = RunProgram("profile restore " + key + Data());
    EXPECT_EQ(restore.status, 0) << restore.output;
    EXPECT_TRUE(Has(RunProgram("profile show" + Data()), "Coins: 1000"));
}

TEST_F(DataFolderTest, PlayingTheDebugRangeLeavesTheProfileReadable) {
    ASSERT_EQ(RunProgram("--headless --scene MissionDEBUG --autostart --frames 30" + Data()).status, 0);
    const ProgramOutput exported = RunProgram("profile export " + (dir / "after.json").string() + Data());
    ASSERT_EQ(exported.status, 0) << exported.output;
    // LLP must still be 2 after a run on the range, which a new level stored there would change.
    EXPECT_NE(sky::test::Slurp(dir / "after.json").find("\"LLP\":\"2\""), std::string::npos) << "the range is no level to return to";
    const ProgramOutput list = RunProgram("profile backups" + Data());
    EXPECT_EQ(list.output.find("saveData.backup"), std::string::npos) << list.output;
}

}  // namespace

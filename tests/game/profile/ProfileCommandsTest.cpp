/*
 * Checks the profile commands as a user of the command line meets them: they return 0 for success,
 * 1 when output cannot be written and 2 when they refuse the request. The usual test puts a raw
 * save document in a store, runs a command, and then compares the result, the message and the
 * stored document. Commands that replace or remove a document first copy it to a saveData.backup-
 * key and name that key in their message, which is where KeyIn finds it. A refused command must
 * leave the stored document as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/log/Log.h"

#include "game/profile/ProfileCommands.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"
#include "tests/game/profile/ProfileFixture.h"

namespace sky::test {
namespace {

namespace fs = std::filesystem;

class ProfileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // User keeps its state in static members, so it is reset before and after each test;
        // otherwise one test's profile would leak into the next.
        User::ResetToInitial();
        dir = fs::temp_directory_path() / ("skyhook-profile-cmd-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        store = KeyValueStore::InMemory();
    }
    void TearDown() override {
        fs::remove_all(dir);
        User::ResetToInitial();
    }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the path is returned; binary mode keeps every byte as given.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string StoredDoc() const { return store->GetString("saveData", "<none>"); }
    // The fresh document with one stretch of members replaced.
    static std::string FreshWith(const std::string& from, const std::string& to) {
        std::string doc = FreshDocument();
        const auto at = doc.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        doc.replace(at, from.size(), to);
        // Taking out a member leaves two separators in a row. Removing B from "A, B, C" gives "A,
        // , C"; dropping the two characters before the gap gives "A, C".
        if (to.empty() && doc.substr(at - 2, 2) == ", ") doc.erase(at - 2, 2);
        return doc;
    }
    // The last backup key a command's message names.
    static std::string KeyIn(const std::string& said) {
        // The streams collect the text of several commands, so the search runs from the end to get
        // the newest key, which reaches up to the closing quote.
        const auto open = said.rfind("saveData.backup-");
        EXPECT_NE(open, std::string::npos) << said;
        return open == std::string::npos ? std::string() : said.substr(open, said.find('"', open) - open);
    }

    fs::path dir;
    std::unique_ptr<KeyValueStore> store;
    std::ostringstream out, err;
};

TEST_F(ProfileCommandsTest, ExportOfANewProfileIsTheFirstSaveAndChangesNothing) {
    EXPECT_EQ(ProfileCommands::Export(*store, out, err, std::nullopt), 0);
    EXPECT_EQ(out.str(), FreshDocument() + "\n");
    EXPECT_FALSE(store->Has("saveData"));
    EXPECT_FALSE(store->Has("TUTORIAL_PLAYED"));

    const fs::path file = dir / "out.json";
    EXPECT_EQ(ProfileCommands::Export(*store, out, err, file), 0);
    std::ifstream in(file);
    std::string written((std::istreambuf_iterator<char>(in)), {});
    // Standard output gets a closing line break, while a file gets the bare document.
    EXPECT_EQ(written, FreshDocument());
}

TEST_F(ProfileCommandsTest, ExportNormalisesAStoredDocumentTheWayTheGameWould) {
    // The short document shows three repairs: the decimal comma in 12,5 becomes a point, missing
    // times are filled with the largest float, and the absent LLP follows AL, both 5.
    store->SetString("saveData", R"({"MON":"77", "AL":"5", "MT":["12,5"]})");
    EXPECT_EQ(ProfileCommands::Export(*store, out, err, std::nullopt), 0);
    EXPECT_NE(out.str().find(R"("MON":"77")"), std::string::npos);
    EXPECT_NE(out.str().find(R"("MT":["12.5", "3.402823E+38")"), std::string::npos);
    EXPECT_NE(out.str().find(R"("LLP":"5")"), std::string::npos);
    EXPECT_EQ(StoredDoc(), R"({"MON":"77", "AL":"5", "MT":["12,5"]})");
}

TEST_F(ProfileCommandsTest, ShowSpeaksPlainWords) {
    // Stars are counted as bits of MR: 7 has three and 1 has one, so 4 of 111, which is three for
    // each of 37 missions. Two entries have the completion bit. An id without a name, such as 42,
    // is shown as a number and not left out.
    store->SetString("saveData",
                     R"({"MON":"1500", "AL":"6", "LIV":"4", "OWH":["1", "9"], "AHT":"9", "OWW":["2", "42"],
                        "AWT":"2", "MR":["0", "7", "1"], "ISE":"0", "QTY":"2"})");
    EXPECT_EQ(ProfileCommands::Show(*store, out, err), 0);
    const std::string text = out.str();
    for (const char* part : {"Level: 6", "Coins: 1500", "Fuel: 4 of 10", "Stars: 4 of 111", "Missions completed: 2 of 37",
                             "Helicopters owned: Sokol, Hind", "Helicopter chosen: Hind",
                             "Weapons owned: Rocket, unknown weapon (42)", "nose Rocket", "Music: off", "quality: high"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_TRUE(err.str().empty());
}

TEST_F(ProfileCommandsTest, ImportOfAnythingButASaveDocumentChangesNothing) {
    store->SetString("saveData", R"({"MON":"10"})");
    store->SetInt("TUTORIAL_PLAYED", 1);
    // The texts fail at different stages: parsing, the value of a member, the set of members a
    // save must have, or the size. The noise case passes its length because it starts with a zero
    // byte, at which a plain C string would end. The oversized one holds 2 << 20 characters, 2
    // MiB, in one member.
    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""},
        {"not json", "hello"},
        {"cut off", R"({"MON":"10")"},
        {"a list", R"(["MON", "10"])"},
        {"a bad member", R"({"MON":"ten", "AL":"4"})"},
        {"an enum out of range", R"({"QTY":"9"})"},
        {"binary noise", std::string("\x00\xff\xfe{", 4)},
        {"an empty dictionary", "{}"},
        {"another program's file", R"({"name":"my-app","version":"1.0.0"})"},
        {"most of a save", FreshWith(R"("LLP":"2")", "")},
        {"text after the document", FreshDocument() + "\n{}"},
        {"a repeated key", FreshWith(R"("MON":"1000")", R"("MON":"1000", "MON":"99999")")},
        {"negative coins", FreshWith(R"("MON":"1000")", R"("MON":"-1")")},
        {"far too large", FreshWith(R"("Ver":"")", "\"Ver\":\"" + std::string(2 << 20, 'v') + "\"")},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        err.str("");
        LogCapture log;
        EXPECT_EQ(ProfileCommands::Import(*store, out, err, Write("bad.json", text)), 2);
        EXPECT_NE(err.str().find("bad.json"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("Nothing changed."), std::string::npos) << err.str();
        EXPECT_FALSE(log.ContainsPart("Kept the save document"));  // no backup was made, so none is claimed
        EXPECT_EQ(StoredDoc(), R"({"MON":"10"})");
        EXPECT_EQ(store->GetInt("TUTORIAL_PLAYED"), 1);
        EXPECT_TRUE(store->Keys("saveData.backup-").empty());
    }
    EXPECT_EQ(ProfileCommands::Import(*store, out, err, dir / "missing.json"), 2);
    EXPECT_EQ(StoredDoc(), R"({"MON":"10"})");
}

TEST_F(ProfileCommandsTest, ImportReplacesTheDocumentAndKeepsTheOldOne) {
    store->SetString("saveData", R"({"MON":"10"})");
    const std::string incoming = FreshWith(R"("MON":"1000", "LIV":"10", "FSH":"0", "AL":"2")",
                                           R"("MON":"900", "LIV":"10", "FSH":"0", "AL":"7")");
    EXPECT_EQ(ProfileCommands::Import(*store, out, err, Write("good.json", incoming)), 0) << err.str();
    EXPECT_EQ(StoredDoc(), incoming);
    const std::string key = KeyIn(out.str());
    EXPECT_EQ(store->GetString(key), R"({"MON":"10"})");
}

TEST_F(ProfileCommandsTest, ImportReadsFromAPipe) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string incoming = FreshWith(R"("MON":"1000")", R"("MON":"31")");
    // The whole document goes into the pipe before anything reads it, which works while it fits
    // the pipe's buffer; a longer one would block here.
    ASSERT_EQ(::write(fds[1], incoming.data(), incoming.size()), static_cast<ssize_t>(incoming.size()));
    ::close(fds[1]);
    // The write end has to be closed by now, or the reader would never see the end of the data. A
    // pipe cannot be rewound, so import has to manage with one pass.
    EXPECT_EQ(ProfileCommands::Import(*store, out, err, "/dev/fd/" + std::to_string(fds[0])), 0) << err.str();
    ::close(fds[0]);
    EXPECT_EQ(StoredDoc(), incoming);
}

TEST_F(ProfileCommandsTest, OutputThatCannotBeWrittenFails) {
    // A stream without a buffer is in the bad state from the start, so everything written to it
    // fails.
    std::ostream broken(nullptr);
    EXPECT_EQ(ProfileCommands::Export(*store, broken, err, std::nullopt), 1);
    EXPECT_EQ(ProfileCommands::Show(*store, broken, err), 1);
    EXPECT_NE(err.str().find("Cannot write to standard output"), std::string::npos) << err.str();
    // Linux offers /dev/full, where writes fail for lack of space; where it does not exist this
    // part is skipped.
    if (fs::exists("/dev/full")) {
        err.str("");
        EXPECT_EQ(ProfileCommands::Export(*store, out, err, fs::path("/dev/full")), 1);
        EXPECT_NE(err.str().find("Cannot write /dev/full: No space left on device"), std::string::npos) << err.str();
    }
}

TEST_F(ProfileCommandsTest, ExportRefusesTheStoresOwnFiles) {
    auto fileStore = KeyValueStore::Open(dir / "store.db");
    ASSERT_TRUE(fileStore);
    fileStore->SetString("saveData", FreshDocument());
    ASSERT_TRUE(fileStore->Flush());
    fs::create_symlink(dir / "store.db", dir / "link.json");
    // SQLite keeps -wal and -shm files beside a database, and overwriting them could ruin it just
    // like the main file. The link and the path with a dot lead to the same file under another
    // spelling, so comparing path text is not enough.
    for (const fs::path& target : {dir / "store.db", dir / "store.db-wal", dir / "store.db-shm", dir / "link.json",
                                   dir / "." / "store.db"}) {
        SCOPED_TRACE(target);
        err.str("");
        EXPECT_EQ(ProfileCommands::Export(*fileStore, out, err, target), 2);
        EXPECT_NE(err.str().find("it is a file of the store"), std::string::npos) << err.str();
    }
    fileStore.reset();
    auto again = KeyValueStore::Open(dir / "store.db");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetString("saveData"), FreshDocument());
}

TEST_F(ProfileCommandsTest, BackupsAreListedAndOneComesBack) {
    EXPECT_EQ(ProfileCommands::Backups(*store, out, err), 0);
    EXPECT_EQ(out.str(), "No save documents are kept.\n");

    const std::string first = FreshWith(R"("MON":"1000")", R"("MON":"111")");
    store->SetString("saveData", first);
    // A fixed clock makes the backup key predictable, since the key is built from the time.
    User::SetClock([] { return std::chrono::local_days{std::chrono::year{2026} / 12 / 24} + std::chrono::hours{9}; });
    ASSERT_EQ(ProfileCommands::Import(*store, out, err, Write("a.json", FreshWith(R"("MON":"1000")", R"("MON":"222")"))), 0);
    // The -2 key stands for a second backup from the same second, here with broken content: it is
    // listed as unreadable and does not stop the listing.
    store->SetString("saveData.backup-20261224-090000-2", "{cut off");
    out.str("");
    EXPECT_EQ(ProfileCommands::Backups(*store, out, err), 0);
    EXPECT_EQ(out.str(),
              "saveData.backup-20261224-090000  12/24/2026 09:00:00  level 2, 111 coins\n"
              "saveData.backup-20261224-090000-2  12/24/2026 09:00:00  (not a readable save document)\n"
              "Restore one with: skyhook profile restore KEY\n");

    out.str("");
    EXPECT_EQ(ProfileCommands::Restore(*store, out, err, "saveData.backup-20261224-090000"), 0) << err.str();
    EXPECT_EQ(StoredDoc(), first);
    // Restore is a replacement too: the document it pushes out, the one with 222 coins, is kept
    // under a key of its own.
    EXPECT_NE(store->GetString(KeyIn(out.str())).find(R"("MON":"222")"), std::string::npos);

    for (const char* key : {"saveData.backup-20261224-090000-2", "saveData.backup-nope", "saveData"}) {
        SCOPED_TRACE(key);
        err.str("");
        EXPECT_EQ(ProfileCommands::Restore(*store, out, err, key), 2);
        EXPECT_NE(err.str().find("Nothing changed."), std::string::npos) << err.str();
        EXPECT_EQ(StoredDoc(), first);
    }
}

TEST_F(ProfileCommandsTest, AStoredRowThatIsNotTextIsShownAsUnreadableAndKeptOnImport) {
    {
        // Opened once to create the table, and closed by the end of the block before SQLite gets
        // the file directly.
        auto fileStore = KeyValueStore::Open(dir / "store.db");
        ASSERT_TRUE(fileStore);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "store.db").c_str(), &db), SQLITE_OK);
    // The row is inserted by hand because SetString would store the document as text.
    ASSERT_EQ(sqlite3_exec(db, R"(INSERT INTO kv VALUES('saveData', 4, '{"MON":"5000"}'))", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto fileStore = KeyValueStore::Open(dir / "store.db");
    ASSERT_TRUE(fileStore);

    EXPECT_EQ(ProfileCommands::Show(*fileStore, out, err), 0);
    EXPECT_NE(err.str().find("the stored save document is not text"), std::string::npos) << err.str();
    // Neither the 5000 in the row nor the 1000 of a fresh profile is shown, since the document
    // could not be read.
    EXPECT_NE(out.str().find("Coins: 0"), std::string::npos) << out.str();

    EXPECT_EQ(ProfileCommands::Import(*fileStore, out, err, Write("good.json", FreshDocument())), 0) << err.str();
    EXPECT_EQ(fileStore->GetString(KeyIn(out.str())), R"({"MON":"5000"})");
}

TEST_F(ProfileCommandsTest, ResetOfADamagedStoreMovesItAside) {
    std::ofstream(dir / "store.db") << std::string(4096, 'Z');
    KeyValueStore::OpenFailure failure;
    ASSERT_FALSE(KeyValueStore::Open(dir / "store.db", failure));
    ASSERT_TRUE(failure.damaged);
    // Made only after the failed open, so that the open cannot use or remove it.
    std::ofstream(dir / "store.db-wal") << "wal";
    User::SetClock([] { return std::chrono::local_days{std::chrono::year{2026} / 12 / 24} + std::chrono::hours{9}; });
    std::istringstream none;
    EXPECT_EQ(ProfileCommands::ResetDamaged(dir / "store.db", out, err, none, true), 0) << err.str();
    EXPECT_NE(out.str().find("is moved to " + (dir / "store.db.damaged-20261224-090000").string()), std::string::npos)
        << out.str();
    EXPECT_EQ(fs::file_size(dir / "store.db.damaged-20261224-090000"), 4096u);
    // The -wal file has to move along with its database: left behind, it would sit beside the new
    // store, to which it does not belong.
    EXPECT_TRUE(fs::exists(dir / "store.db.damaged-20261224-090000-wal"));
    EXPECT_FALSE(fs::exists(dir / "store.db-wal"));
    EXPECT_TRUE(KeyValueStore::Open(dir / "store.db"));
}

TEST_F(ProfileCommandsTest, ResetNeedsConfirmationAndKeepsABackup) {
    store->SetString("saveData", R"({"MON":"10"})");
    store->SetInt("TUTORIAL_PLAYED", 1);
    // Nothing but the full word counts; the empty text stands for input that ends without an
    // answer.
    for (const char* answer : {"no\n", "", "yess\n"}) {
        std::istringstream in(answer);
        EXPECT_EQ(ProfileCommands::Reset(*store, out, err, in, false), 2);
        EXPECT_EQ(StoredDoc(), R"({"MON":"10"})");
    }
    std::istringstream yes("yes\n");
    EXPECT_EQ(ProfileCommands::Reset(*store, out, err, yes, false), 0);
    EXPECT_FALSE(store->Has("saveData"));
    EXPECT_FALSE(store->Has("TUTORIAL_PLAYED"));
    const std::string said = out.str();
    const auto open = said.find("saveData.backup-");
    ASSERT_NE(open, std::string::npos);
    EXPECT_EQ(store->GetString(said.substr(open, said.find('"', open) - open)), R"({"MON":"10"})");

    std::istringstream none;
    EXPECT_EQ(ProfileCommands::Reset(*store, out, err, none, true), 0);  // nothing left to keep
}

TEST_F(ProfileCommandsTest, CampaignStandsBeforeAMissionAsIfTheEarlierOnesWereWonOnce) {
    store->SetString("saveData", R"({"MON":"10"})");
    for (int bad : {0, 38, -3}) {
        EXPECT_EQ(ProfileCommands::Campaign(*store, out, err, bad), 2) << bad;
        EXPECT_EQ(StoredDoc(), R"({"MON":"10"})");
    }
    EXPECT_NE(err.str().find("the campaign runs from 1 to 37"), std::string::npos) << err.str();

    EXPECT_EQ(ProfileCommands::Campaign(*store, out, err, 5), 0) << err.str();
    EXPECT_EQ(store->GetString(KeyIn(out.str())), R"({"MON":"10"})");
    // Read back the way the game reads it.
    User::ResetToInitial();
    User::SetStore(store.get());
    ASSERT_TRUE(User::Load(false));
    EXPECT_EQ(User::ActLevel, 5);
    // Bit 1 marks a completed mission: set for 1 to 4, clear for 5, the one about to be played.
    for (int level = 1; level <= 4; ++level) EXPECT_TRUE(User::GetMissionRewards(level) & 1) << level;
    EXPECT_FALSE(User::GetMissionRewards(5) & 1);
    GameSettings tables;
    int paid = 0;
    for (int level = 1; level <= 4; ++level) paid += static_cast<int>(GameSettings::GetMission(level)->RewardComplete);
    // Copied now because the reset below puts the starting amount back into User::coins; that
    // amount plus one full reward for each of the four missions is what the campaign must have
    // given.
    const int coins = User::coins;
    User::SetStore(nullptr);
    User::ResetToInitial();
    EXPECT_EQ(coins, User::coins + paid);
    EXPECT_NE(out.str().find(std::to_string(coins) + " coins"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace sky::test

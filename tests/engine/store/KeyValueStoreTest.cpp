/*
 * Exercises KeyValueStore through its public calls and, where a test needs a state the store would
 * not write itself, through raw SQLite connections to the same file. Writes stay pending in the
 * store until Flush, and reads see the pending state first, so many tests check the same facts
 * before a flush, after it and after a reopen. Reopening works because the fixture keeps one
 * folder for the whole test. Failures are observed through return values, error strings and
 * captured log lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sqlite3.h>

#include "StoreTestDir.h"
#include "log/Log.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

class KeyValueStoreTest : public testing::Test {
protected:
    // Opens the test's one file, so a second call in the same test reads what an earlier store
    // flushed. The check is an EXPECT because gtest's ASSERT macros need a function returning
    // void; on failure the caller gets a null pointer.
    std::unique_ptr<KeyValueStore> OpenOk() {
        std::string error;
        auto store = KeyValueStore::Open(dir.file(), &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    StoreTestDir dir;
};

TEST_F(KeyValueStoreTest, EachKindRoundTripsBeforeAndAfterReopen) {
    // The explicit length 7 keeps the text after the embedded nul, 3 + 1 + 3 bytes; without it the
    // string would end at "nul". "007" must come back as text with its zeros, not as the number 7.
    const std::vector<std::string> strings = {"", "saveData", "{\"a\":[1,2]}", "007", std::string("nul\0mid", 7),
                                              "\xd0\x9f\xd1\x80\xd0\xb8"};
    const std::vector<std::int64_t> ints = {0, -1, 42, std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max()};
    const std::vector<float> floats = {0.0f, 0.1f, -2.5f, 1e30f, std::numeric_limits<float>::denorm_min()};
    auto fill = [&](KeyValueStore& s) {
        for (std::size_t i = 0; i < strings.size(); ++i) s.SetString("s" + std::to_string(i), strings[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) s.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
    };
    // The fallbacks "x", 7 and 7.0f appear in none of the value lists, so a lost key cannot pass
    // as a stored value.
    auto check = [&](const KeyValueStore& s, const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(s.GetString("s" + std::to_string(i), "x"), strings[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(s.GetInt("i" + std::to_string(i), 7), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(s.GetFloat("f" + std::to_string(i), 7.0f), floats[i]);
    };
    {
        // The inner scope destroys this store before the file is opened again, so the reopened
        // check reads from disk and not from state held here.
        auto store = OpenOk();
        fill(*store);
        check(*store, "unflushed");
        ASSERT_TRUE(store->Flush());
        check(*store, "flushed");
    }
    check(*OpenOk(), "reopened");
    auto memory = KeyValueStore::InMemory();
    fill(*memory);
    EXPECT_TRUE(memory->Flush());
    check(*memory, "in memory");
}

TEST_F(KeyValueStoreTest, GetOfAnotherKindConvertsOrFallsBack) {
    enum Kind { S, I, F };
    struct Case {
        Kind set;
        std::string value;
        Kind get;
        std::string expected;  // "fb" = the fallback
    };
    // Floats read as integers round to the nearest, with halves going away from zero: 2.6 gives 3
    // and -2.5 gives -3. 1e30 does not fit 64 bits, so the fallback comes back. Text converts only
    // when the whole string is a finite number of the wanted kind, which rules out "4x", " 4", the
    // empty string, "1e999" and "nan".
    const std::vector<Case> cases = {
        {F, "2.6", I, "3"},    {F, "-2.5", I, "-3"},   {F, "1e30", I, "fb"},   {I, "7", F, "7"},
        {I, "7", S, "7"},      {F, "2.5", S, "2.5"},   {F, "0.1", S, "0.1"},   {S, "42", I, "42"},
        {S, "-42", F, "-42"},  {S, "2.5", F, "2.5"},   {S, "2.5", I, "fb"},    {S, "4x", I, "fb"},
        {S, " 4", I, "fb"},    {S, "", I, "fb"},       {S, "", F, "fb"},       {S, "1e999", F, "fb"},
        {S, "nan", F, "fb"},
    };
    // The first pass reads pending values and the second reads them after a flush, so both sources
    // must convert alike. The first store goes away unflushed and leaves no rows for the second
    // pass.
    for (int flushed = 0; flushed < 2; ++flushed) {
        auto store = OpenOk();
        for (std::size_t n = 0; n < cases.size(); ++n) {
            const Case& c = cases[n];
            const std::string key = "k" + std::to_string(n);
            if (c.set == S) store->SetString(key, c.value);
            if (c.set == I) store->SetInt(key, std::stoll(c.value));
            if (c.set == F) store->SetFloat(key, std::stof(c.value));
        }
        if (flushed) {
            ASSERT_TRUE(store->Flush());
        }
        for (std::size_t n = 0; n < cases.size(); ++n) {
            const Case& c = cases[n];
            const std::string key = "k" + std::to_string(n);
            SCOPED_TRACE(key + " '" + c.value + "' flushed=" + std::to_string(flushed));
            if (c.get == S) {
                EXPECT_EQ(store->GetString(key, "fb"), c.expected);
            } else if (c.get == I) {
                // The "fb" marker has to be tested first, because std::stoll would throw on it. No
                // case expects -99 as a real result, so that number can only mean the fallback.
                EXPECT_EQ(store->GetInt(key, -99), c.expected == "fb" ? -99 : std::stoll(c.expected));
            } else {
                EXPECT_EQ(store->GetFloat(key, -99.0f), c.expected == "fb" ? -99.0f : std::stof(c.expected));
            }
        }
    }
}

TEST_F(KeyValueStoreTest, MissingKeysGiveTheFallback) {
    auto store = OpenOk();
    EXPECT_FALSE(store->Has("Lang"));
    EXPECT_EQ(store->GetString("Lang", "en"), "en");
    // Without a second argument the fallback is the empty string, so Has is what tells a missing
    // key from a stored empty one.
    EXPECT_EQ(store->GetString("Lang"), "");
    EXPECT_EQ(store->GetInt("HeliIndex", 3), 3);
    EXPECT_EQ(store->GetFloat("Volume", 0.5f), 0.5f);
}

TEST_F(KeyValueStoreTest, DeleteAndDeleteAllHoldBeforeAndAfterFlush) {
    {
        auto store = OpenOk();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Flush());
        // Here "a" is a plain delete of a flushed row, while "c" is overwritten and then deleted
        // within one batch. The later call has to win, both in reads before the flush and in the
        // file afterwards.
        store->Delete("a");
        store->SetInt("c", 4);
        store->Delete("c");
        EXPECT_FALSE(store->Has("a"));
        EXPECT_FALSE(store->Has("c"));
        EXPECT_TRUE(store->Has("b"));
        ASSERT_TRUE(store->Flush());
    }
    {
        auto store = OpenOk();
        EXPECT_FALSE(store->Has("a"));
        EXPECT_FALSE(store->Has("c"));
        EXPECT_EQ(store->GetInt("b"), 2);
        // The order matters: the write that follows DeleteAll must survive the flush, while "b",
        // flushed by the earlier store, must not. Clearing the table after applying the pending
        // writes would lose "fresh".
        store->DeleteAll();
        EXPECT_FALSE(store->Has("b"));
        store->SetString("fresh", "yes");
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenOk();
    EXPECT_FALSE(store->Has("b"));
    EXPECT_EQ(store->GetString("fresh"), "yes");
}

TEST_F(KeyValueStoreTest, OnlyFlushedWritesOutliveTheStore) {
    {
        auto store = OpenOk();
        store->SetInt("TUTORIAL_PLAYED", 1);
        ASSERT_TRUE(store->Flush());
        // Three calls touch two keys from here on. The set and the later delete of TUTORIAL_PLAYED
        // count as one pending write, which together with saveData makes the 2 in the log message.
        store->SetInt("TUTORIAL_PLAYED", 2);
        store->SetString("saveData", "{}");
        store->Delete("TUTORIAL_PLAYED");
        // No flush: destroying the store drops these, and says so.
        LogCapture cap;
        store.reset();
        EXPECT_TRUE(cap.ContainsPart("closed with 2 unflushed writes; they are dropped"));
    }
    auto store = OpenOk();
    EXPECT_EQ(store->GetInt("TUTORIAL_PLAYED"), 1);
    EXPECT_FALSE(store->Has("saveData"));
}

TEST_F(KeyValueStoreTest, NonFiniteFloatIsRefusedAndOldValueKept) {
    auto store = OpenOk();
    store->SetFloat("v", 0.75f);
    LogCapture cap;
    store->SetFloat("v", std::nanf(""));
    store->SetFloat("v", std::numeric_limits<float>::infinity());
    store->SetFloat("w", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("v"), 0.75f);
    EXPECT_FALSE(store->Has("w"));
    // One log line for each of the three refused writes, and the successful 0.75 was set before
    // the capture began. Since "w" never had a value, refusing it leaves the key missing.
    ASSERT_EQ(cap.lines().size(), 3u);
    EXPECT_TRUE(cap.ContainsPart("key 'w'"));
}

TEST_F(KeyValueStoreTest, UnusableFileGivesAnErrorNamingFileAndReason) {
    struct Case {
        const char* name;
        // Prepares the unusable file inside the test's folder and returns the path to open, which
        // need not exist.
        std::function<std::filesystem::path(const std::filesystem::path&)> make;
        const char* reason;
        bool damaged = false;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const std::filesystem::path& d) {
             // The stream is a temporary, so it is flushed and closed at the end of this
             // statement, before the path is handed to Open.
             std::ofstream(d / "g.db") << std::string(4096, '\x5a');
             return d / "g.db";
         },
         "file is not a database", true},
        {"a folder", [](const std::filesystem::path& d) { return d; }, "unable to open"},
        {"missing folder", [](const std::filesystem::path& d) { return d / "none" / "p.db"; }, "unable to open"},
        {"foreign table",
         [](const std::filesystem::path& d) {
             // A valid database whose kv table has other columns. It cannot be used, yet it is not
             // damaged, so the flag stays false for this case.
             sqlite3* db = nullptr;
             sqlite3_open((d / "f.db").string().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE kv(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return d / "f.db";
         },
         "no such column"},
        {"damaged page",
         [](const std::filesystem::path& d) {
             {
                 auto s = KeyValueStore::Open(d / "c.db");
                 for (int i = 0; i < 200; ++i) s->SetString("key" + std::to_string(i), std::string(300, 'v'));
                 s->Flush();
             }
             // Fold the WAL into the main file, then scribble over the table's first page.
             sqlite3* db = nullptr;
             sqlite3_open((d / "c.db").string().c_str(), &db);
             sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             std::fstream f(d / "c.db", std::ios::in | std::ios::out | std::ios::binary);
             // With 4096-byte pages this is the start of page 2. Page 1, with the file header and
             // schema, stays intact, so SQLite still recognises the database and reports a
             // malformed page instead of a foreign file.
             f.seekp(4096);
             f << std::string(4096, '\xff');
             return d / "c.db";
         },
         "malformed", true},
        {"many damaged pages",
         [](const std::filesystem::path& d) {
             // A large row freed leaves a long free list; wiping its head gives a problem per page.
             sqlite3* db = nullptr;
             sqlite3_open((d / "m.db").string().c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, value);"
                          "INSERT INTO kv VALUES('big', 0, zeroblob(400000)); INSERT INTO kv VALUES('a', 0, 'x');"
                          "DELETE FROM kv WHERE key = 'big'",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
             std::fstream f(d / "m.db", std::ios::in | std::ios::out | std::ios::binary);
             // With 4096-byte pages this wipes pages 3 and 4. The freed 400000-byte value filled
             // about 98 pages, so the check finds far more problems than fit on one line, and the
             // message has to sum up the rest.
             f.seekp(8192);
             f << std::string(8192, '\0');
             return d / "m.db";
         },
         "more problems", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = c.make(dir.path);
        std::string error;
        // The same file goes through both overloads of Open, one filling a string and the other an
        // OpenFailure. The text has to quote the path, contain the reason and stay on one line
        // even when SQLite reports many problems.
        EXPECT_EQ(KeyValueStore::Open(file, &error), nullptr);
        EXPECT_NE(error.find("'" + file.string() + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        KeyValueStore::OpenFailure failure;
        EXPECT_EQ(KeyValueStore::Open(file, failure), nullptr);
        EXPECT_EQ(failure.damaged, c.damaged) << failure.message;
        // The words "is damaged" and the flag must agree in both directions, so a folder or a
        // foreign table is never described as damaged.
        EXPECT_EQ(failure.message.find("is damaged") != std::string::npos, c.damaged) << failure.message;
    }
}

TEST_F(KeyValueStoreTest, FailedFlushKeepsWritesForTheNextTry) {
    auto store = OpenOk();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    store->SetInt("a", 2);
    store->SetString("b", "two");

    // Another program holds the write lock.
    sqlite3* other = nullptr;
    // A second connection that takes the write lock with BEGIN IMMEDIATE makes the flush fail
    // without changing any data. ROLLBACK then frees the lock, and the same pending writes go
    // through on the next Flush.
    ASSERT_EQ(sqlite3_open(dir.file().string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture cap;
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(cap.ContainsPart("cannot flush")) << (cap.lines().empty() ? "" : cap.lines()[0]);
    }
    EXPECT_TRUE(store->LastFlushFailed());
    EXPECT_NE(store->LastFlushError().find("locked"), std::string::npos) << store->LastFlushError();
    // The file still holds 1 at this point; the 2 comes from the pending write that the failed
    // flush must not throw away.
    EXPECT_EQ(store->GetInt("a"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->LastFlushFailed());
    // Closing the store first makes the next reads come from the file, which proves that the retry
    // wrote both values.
    store.reset();
    auto again = OpenOk();
    EXPECT_EQ(again->GetInt("a"), 2);
    EXPECT_EQ(again->GetString("b"), "two");
}

TEST_F(KeyValueStoreTest, RowsOfNoKnownKindReadAsMissingButAreNotLost) {
    {
        auto store = OpenOk();
        store->SetString("plain", "text");
        ASSERT_TRUE(store->Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file().string().c_str(), &db), SQLITE_OK);
    // The columns are key, kind and value; kinds 0, 1 and 2 are text, integer and float. Rows are
    // unreadable here for two reasons: a kind outside that set, as in "odd" and "blob", or a value
    // that does not match its kind, as in "null", "textAsInt" and "textAsFloat". "whole" and
    // "real" are well formed and act as the control.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES('odd', 7, '{\"MON\":\"5\"}'); INSERT INTO kv VALUES('null', 0, NULL);"
                           "INSERT INTO kv VALUES('blob', 9, x'00ff41');"
                           "INSERT INTO kv VALUES('textAsInt', 1, '{\"MON\":\"7\"}'); INSERT INTO kv VALUES('textAsFloat', 2, 'x');"
                           "INSERT INTO kv VALUES('whole', 1, 12); INSERT INTO kv VALUES('real', 2, 2.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = OpenOk();
    EXPECT_FALSE(store->Has("odd"));
    EXPECT_EQ(store->GetString("odd", "fallback"), "fallback");
    EXPECT_EQ(store->UnreadableValue("odd"), std::optional<std::string>(R"({"MON":"5"})"));
    EXPECT_EQ(store->UnreadableValue("null"), std::optional<std::string>(""));
    // The literal is split because a hex escape takes all the hex digits that follow, so "\xffA"
    // would be read as one character. The length 3 keeps the leading nul.
    EXPECT_EQ(store->UnreadableValue("blob"), std::optional<std::string>(std::string("\x00\xff" "A", 3)));
    EXPECT_EQ(store->UnreadableValue("textAsInt"), std::optional<std::string>(R"({"MON":"7"})"));
    EXPECT_EQ(store->UnreadableValue("textAsFloat"), std::optional<std::string>("x"));
    EXPECT_FALSE(store->Has("textAsInt"));
    EXPECT_EQ(store->GetInt("whole"), 12);
    EXPECT_EQ(store->GetFloat("real"), 2.5f);
    EXPECT_EQ(store->UnreadableValue("plain"), std::nullopt);
    EXPECT_EQ(store->UnreadableValue("missing"), std::nullopt);
    // A new write replaces the unreadable row at once, before any flush, so the old raw value is
    // no longer offered.
    store->SetString("odd", "now readable");
    EXPECT_EQ(store->UnreadableValue("odd"), std::nullopt);
}

TEST_F(KeyValueStoreTest, KeysWithAPrefixIncludeUnflushedWrites) {
    auto store = OpenOk();
    for (const char* key : {"saveData", "saveData.backup-1", "saveData.backup-2", "saveDatb", "other"})
        store->SetString(key, "x");
    ASSERT_TRUE(store->Flush());
    store->Delete("saveData.backup-1");
    store->SetInt("saveData.backup-3", 1);
    // Keys merges the file with pending changes: backup-1 is deleted, backup-3 is new, and both
    // are unflushed. The comparison also fixes the order of the result.
    EXPECT_EQ(store->Keys("saveData.backup-"), (std::vector<std::string>{"saveData.backup-2", "saveData.backup-3"}));
    // The three are saveData itself, backup-2 and backup-3; "saveDatb" differs in its last letter.
    // For the empty prefix the count is 5 flushed - 1 deleted + 1 added = 5.
    EXPECT_EQ(store->Keys("saveData").size(), 3u);
    EXPECT_EQ(store->Keys("").size(), 5u);
    store->DeleteAll();
    store->SetString("saveData.backup-9", "x");
    // A pending DeleteAll hides the flushed rows from the listing, while a key set after it shows
    // up.
    EXPECT_EQ(store->Keys("saveData"), std::vector<std::string>{"saveData.backup-9"});
    EXPECT_EQ(store->File(), std::filesystem::absolute(dir.file()));
    EXPECT_TRUE(KeyValueStore::InMemory()->File().empty());
}

// Two in-memory stores must not share a database, so even a flushed write in one stays invisible
// to the other.
TEST(KeyValueStoreInMemory, InstancesAreIndependent) {
    auto a = KeyValueStore::InMemory();
    auto b = KeyValueStore::InMemory();
    ASSERT_TRUE(a && b);
    a->SetInt("x", 1);
    EXPECT_TRUE(a->Flush());
    EXPECT_FALSE(b->Has("x"));
}

}  // namespace
}  // namespace sky

/*
 * Checks the reader of the text tables, first on JSON given as a string and then on a folder of
 * files. Parse must keep the entries as they were written and must refuse a malformed table with
 * an error that names the file and, where one is at fault, the key. LoadDirectory builds on the
 * same rules for a whole folder, and the last test adds a bad table to a good folder to show that
 * nothing is returned then.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "game/localisation/TextTableLoader.h"

namespace sky {
namespace {

using L = Language::eLanguage;

TEST(TextTableLoader, KeepsEntriesInWrittenOrderAndBackslashNAsWritten) {
    // The keys are deliberately not in alphabetical order, so a reader that sorted them would put
    // alpha first and fail.
    auto t = TextTableLoader::Parse(R"({"zeta": "Z", "alpha": "two\\nlines", "mid": ""})", L::German, "German.json");
    ASSERT_TRUE(t) << t.message();
    EXPECT_EQ(t->language, L::German);
    ASSERT_EQ(t->dictionary.size(), 3u);
    EXPECT_EQ(t->dictionary[0].key, "zeta");
    EXPECT_EQ(t->dictionary[1].key, "alpha");
    // The JSON escape yields a backslash and an n, and the loader leaves them so; turning them
    // into a line break is left to the look-up.
    EXPECT_EQ(t->dictionary[1].val, "two\\nlines");
    EXPECT_EQ(t->dictionary[2].val, "");
    EXPECT_EQ(t->dictionary[0].fontName, "default");
}

TEST(TextTableLoader, RefusesBadTablesNamingFileAndKey) {
    struct Case {
        const char* json;
        const char* key;
        const char* message;
    };
    // The key stays empty where the document as a whole is at fault. A key written twice is valid
    // JSON syntax, so the loader has to catch it itself; otherwise one of the two texts for a
    // would be lost silently.
    const Case cases[] = {
        {R"({"a": "x", "b": )", "", "not valid JSON"},
        {R"({"a": "x",})", "", "not valid JSON"},
        {"{\"a\": \"\xff\"}", "", "not valid JSON"},
        {"", "", "not valid JSON"},
        {R"(["a", "b"])", "", "must be a JSON object"},
        {R"("a")", "", "must be a JSON object"},
        {R"({"a": "x", "b": 3})", "b", "must be a string, not a number"},
        {R"({"a": null})", "a", "not null"},
        {R"({"a": true})", "a", "not a boolean"},
        {R"({"a": {"b": "c"}})", "a", "not an object"},
        {R"({"a": ["c"]})", "a", "not an array"},
        {R"({"a": "x", "b": "y", "a": "z"})", "a", "written twice"},
        {R"({"": "x"})", "", "empty key"},
        {R"({"a": "x"} {"b": "y"})", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        auto t = TextTableLoader::Parse(c.json, L::English, "English.json");
        // Stops before error() is read, which has a meaning only when the parse failed.
        ASSERT_FALSE(t) << c.json;
        EXPECT_EQ(t.error().file, "English.json") << c.json;
        EXPECT_EQ(t.error().object, c.key) << c.json;
        EXPECT_NE(t.error().message.find(c.message), std::string::npos) << c.json << " -> " << t.message();
    }
}

TEST(TextTableLoader, FolderLoadIsAllOrNothing) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("skyhook_text_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const char* name, const char* text) {
        FILE* f = std::fopen((dir / name).string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    };
    write("English.json", R"({"a": "A"})");
    write("Korean.json", R"({"a": "에이"})");
    // Its name is not that of a language, so it is passed over without being parsed; otherwise its
    // content would make the load fail.
    write("Notes.json", "not a table");
    auto ok = TextTableLoader::LoadDirectory(dir);
    ASSERT_TRUE(ok) << ok.message();
    ASSERT_EQ(ok->size(), 2u);
    EXPECT_EQ((*ok)[0].language, L::English);
    EXPECT_EQ((*ok)[1].language, L::Korean);

    // One number in the German table is enough to refuse the folder, although the English and
    // Korean files are still good. The message joins path, key and reason.
    write("German.json", R"({"a": 1})");
    auto bad = TextTableLoader::LoadDirectory(dir);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.message(), (dir / "German.json").string() + ": object 'a': the text must be a string, not a number");

    EXPECT_FALSE(TextTableLoader::LoadDirectory(dir / "missing"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sky

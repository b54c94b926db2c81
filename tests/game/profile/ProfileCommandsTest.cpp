#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/profile/ProfileCommands.h"
#include "tests/game/profile/ProfileFixture.h"

namespace sky::test {
namespace {

namespace fs = std::filesystem;

class ProfileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        User::ResetToInitial();
        dir = fs::temp_directory_path() / ("skyhook-profile-cmd-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        store = KeyValueStore::InMemory();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string StoredDoc() const { return store->GetString("saveData", "<none>"); }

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
    EXPECT_EQ(written, FreshDocument());
}

TEST_F(ProfileCommandsTest, ExportNormalisesAStoredDocumentTheWayTheGameWould) {
    store->SetString("saveData", R"({"MON":"77", "AL":"5", "MT":["12,5"]})");
    EXPECT_EQ(ProfileCommands::Export(*store, out, err, std::nullopt), 0);
    EXPECT_NE(out.str().find(R"("MON":"77")"), std::string::npos);
    EXPECT_NE(out.str().find(R"("MT":["12.5", "3.402823E+38")"), std::string::npos);
    EXPECT_NE(out.str().find(R"("LLP":"5")"), std::string::npos);
    EXPECT_EQ(StoredDoc(), R"({"MON":"77", "AL":"5", "MT":["12,5"]})");
}

TEST_F(ProfileCommandsTest, ShowSpeaksPlainWords) {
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
    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""},
        {"not json", "hello"},
        {"cut off", R"({"MON":"10")"},
        {"a list", R"(["MON", "10"])"},
        {"a bad member", R"({"MON":"ten", "AL":"4"})"},
        {"an enum out of range", R"({"QTY":"9"})"},
        {"binary noise", std::string("\x00\xff\xfe{", 4)},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        err.str("");
        EXPECT_EQ(ProfileCommands::Import(*store, out, err, Write("bad.json", text)), 2);
        EXPECT_NE(err.str().find("bad.json"), std::string::npos) << err.str();
        EXPECT_EQ(StoredDoc(), R"({"MON":"10"})");
        EXPECT_EQ(store->GetInt("TUTORIAL_PLAYED"), 1);
    }
    EXPECT_EQ(ProfileCommands::Import(*store, out, err, dir / "missing.json"), 2);
    EXPECT_EQ(StoredDoc(), R"({"MON":"10"})");
}

TEST_F(ProfileCommandsTest, ImportReplacesTheDocumentAndKeepsTheOldOne) {
    store->SetString("saveData", R"({"MON":"10"})");
    const std::string incoming = R"({"MON":"900", "AL":"7"})";
    EXPECT_EQ(ProfileCommands::Import(*store, out, err, Write("good.json", incoming)), 0) << err.str();
    EXPECT_EQ(StoredDoc(), incoming);
    const std::string said = out.str();
    const auto open = said.find("saveData.backup-");
    ASSERT_NE(open, std::string::npos) << said;
    const std::string key = said.substr(open, said.find('"', open) - open);
    EXPECT_EQ(store->GetString(key), R"({"MON":"10"})");
}

TEST_F(ProfileCommandsTest, ResetNeedsConfirmationAndKeepsABackup) {
    store->SetString("saveData", R"({"MON":"10"})");
    store->SetInt("TUTORIAL_PLAYED", 1);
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

}  // namespace
}  // namespace sky::test

/*
 * Checks how the player's profile gets from the stored saveData text into User and back. Tests put
 * a document in the store, load it, compare the fields, and often save again to compare the text.
 * Damaged input is the main subject: a bad member costs only itself, a problem line is recorded,
 * and the original text is copied to a backup key before a save can replace it. The later fixture
 * repeats this on a SQLite file, where a second connection plants rows or holds a lock.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <sqlite3.h>

#include "engine/log/Log.h"
#include "game/profile/SaveBackup.h"
#include "game/profile/SaveDocumentReader.h"
#include "game/profile/SaveDocumentWriter.h"
#include "game/profile/SaveValueText.h"
#include "tests/game/profile/ProfileFixture.h"

namespace sky::test {
namespace {

using Heli = HelicopterInfo::eType;
using Weapon = WeaponInfo::eType;
using Json = nlohmann::ordered_json;

// The backup key a load at the fixture's "now" writes.
constexpr const char* kBackupKey = "saveData.backup-20260314-102030";

// Adds only the braces, so a test can spell out just the members it is about.
std::string Doc(const std::string& members) { return "{" + members + "}"; }

TEST_F(ProfileTest, FirstStartGivesTheNewPlayerProfileAndItsDocument) {
    LoadStored();
    EXPECT_EQ(User::coins, 1000);
    EXPECT_EQ(User::Lifes(), 10);
    EXPECT_EQ(User::ActLevel, 2);
    EXPECT_EQ(User::LastLevelPlayed, 2);
    EXPECT_EQ(User::ActHelicopterType, Heli::Sokol);
    EXPECT_TRUE(User::isHelicopterOwned(Heli::Sokol));
    EXPECT_TRUE(User::IsMusicEnabled);
    EXPECT_TRUE(User::IsSoundEnabled);
    EXPECT_EQ(User::nextRateAsk, 4);
    EXPECT_EQ(User::MissionTimes.size(), 39u);
    EXPECT_TRUE(User::LastLoadProblems.empty());

    // The saved text is compared character by character, so a change in member order, spacing or
    // number format fails here.
    ASSERT_TRUE(User::Save());
    EXPECT_EQ(store->GetString("saveData"), FreshDocument());
}

// Calls Load directly because LoadStored would also set started. Without that flag Save has to
// return false and leave the key absent.
TEST_F(ProfileTest, SaveIsInertUntilStarted) {
    ASSERT_TRUE(User::Load());
    EXPECT_FALSE(User::Save());
    EXPECT_FALSE(store->Has("saveData"));
}

// Moves many fields off their defaults, saves, resets, reloads and saves again. Comparing the two
// texts at the end also covers what the single field checks leave out, such as the later dog tag
// entries.
TEST_F(ProfileTest, RichProfileRoundTrips) {
    LoadStored();
    User::coins = 4321;
    User::SetLifes(7);
    User::ActLevel = 14;
    User::LastLevelPlayed = 9;
    User::MissionTimes[1] = 125.5f;
    User::MissionTimes[13] = 61.25f;
    User::Missionrewards[1] = 7;
    User::Missionrewards[13] = 5;
    User::allcheckpoints[13] = true;
    // Covers tags in descending order, an entry with no tags and an entry whose first number is 0.
    User::dogtagData = {DogtagData(1, {2, 0}), DogtagData(13, {}), DogtagData(0, {1})};
    User::BuyHelicopter(Heli::Hind);
    User::BuyHelicopter(Heli::Ninja);
    User::BuyWeapon(Weapon::Rocket);
    User::BuyWeapon(Weapon::MinimiDoorMounted);
    User::ActHelicopterType = Heli::Hind;
    User::SetActMainWeaponType(Weapon::Rocket);
    User::SetActDoorWeaponType(Weapon::MinimiDoorMounted);
    User::SetActWingInnerWeaponType(Weapon::TOW);
    User::SetActWingMiddleWeaponType(Weapon::Gunpod);
    User::SetActWingOuterWeaponType(Weapon::GunpodGatling);
    User::IsMusicEnabled = false;
    User::Quality = eQuality::max;
    User::ControlDifficulty = eControl::pro;
    User::ControlHintShowed = true;
    User::firstStartHint = true;
    User::IsJustLevelUp = true;
    User::askedForNotification = false;
    User::askForRate = false;
    User::nextRateAsk = -1;
    User::Desrtoy50OfEveryEnemy = 3;
    User::GetAllWeapons = 1;
    // The quotes and the backslash make the writer escape them and the reader undo it.
    User::Version = "1.0 \"beta\"\\";
    User::NextWeaponUnlocked = now - 24h;
    store->SetInt("TUTORIAL_PLAYED", 1);
    store->SetInt("hr_user_get_congrat_poup", 1);
    ASSERT_TRUE(User::Save());
    const std::string first = store->GetString("saveData");

    User::ResetToInitial();
    User::SetClock([this] { return now; });
    // The tutorial flag lives under its own store key as well as in the document, so the key is
    // removed to prove that Load restores it from there.
    store->Delete("TUTORIAL_PLAYED");
    LoadStored();
    EXPECT_TRUE(User::LastLoadProblems.empty());
    EXPECT_EQ(User::coins, 4321);
    EXPECT_EQ(User::Lifes(), 7);
    // With 7 lives left the next one is due 3600 seconds after the clock's time, which stands
    // still between save and reload.
    EXPECT_EQ(User::NextLifeDate, now + 3600s);
    EXPECT_EQ(User::NextWeaponUnlocked, now - 24h);
    EXPECT_EQ(User::ActLevel, 14);
    EXPECT_EQ(User::LastLevelPlayed, 9);
    EXPECT_EQ(User::MissionTimes[1], 125.5f);
    EXPECT_EQ(User::MissionTimes[13], 61.25f);
    EXPECT_EQ(User::Missionrewards[1], 7);
    // The total matches a count of set bits: reward 7 has three and reward 5 has two, which gives
    // 5 stars, not the sum 12.
    EXPECT_EQ(User::CollectedStars(), 5);
    EXPECT_EQ(User::initialstars, 5);
    EXPECT_TRUE(User::allcheckpoints[13]);
    EXPECT_FALSE(User::allcheckpoints[1]);
    EXPECT_EQ(User::dogtagData.size(), 3u);
    EXPECT_EQ(User::dogtagData[0], DogtagData(1, {2, 0}));
    // Ids keep the order of purchase and are not sorted: Sokol is 1 and owned from the start, then
    // come Hind as 9 and Ninja as 2.
    EXPECT_EQ(User::OwnedHelicopters(), (std::vector<int>{1, 9, 2}));
    EXPECT_EQ(User::OwnedWeapons(), (std::vector<int>{2, 9}));
    EXPECT_EQ(User::ActHelicopterType, Heli::Hind);
    EXPECT_EQ(User::ActWingOuterWeaponType(), Weapon::GunpodGatling);
    EXPECT_FALSE(User::IsMusicEnabled);
    EXPECT_EQ(User::Quality, eQuality::max);
    EXPECT_EQ(User::ControlDifficulty, eControl::pro);
    EXPECT_TRUE(User::ControlHintShowed && User::firstStartHint && User::IsJustLevelUp);
    EXPECT_FALSE(User::askedForNotification || User::askForRate);
    EXPECT_EQ(User::nextRateAsk, -1);
    EXPECT_EQ(User::Version, "1.0 \"beta\"\\");
    EXPECT_EQ(store->GetInt("TUTORIAL_PLAYED"), 1);
    EXPECT_TRUE(User::GetCongratPopup());

    ASSERT_TRUE(User::Save());
    EXPECT_EQ(store->GetString("saveData"), first);
    // A load without problems leaves no backup behind.
    EXPECT_FALSE(store->Has(kBackupKey));
}

TEST_F(ProfileTest, MissingMembersTakeTheirOwnDefaults) {
    // A present document without MON is a player with no coins, unlike a missing document.
    LoadDocument("{}");
    EXPECT_EQ(User::coins, 0);
    EXPECT_EQ(User::Lifes(), 10);
    // A missing date falls back to the clock, not to the year 1 date that a new player's document
    // holds.
    EXPECT_EQ(User::NextLifeDate, now);
    EXPECT_EQ(User::NextWeaponUnlocked, now);
    EXPECT_EQ(User::Version, "1.0");
    EXPECT_TRUE(User::IsFreeDownloadUser);
    EXPECT_EQ(User::Quality, eQuality::mid);
    EXPECT_EQ(User::ActHelicopterType, Heli::Sokol);
    EXPECT_EQ(User::OwnedHelicopters(), std::vector<int>{1});
    EXPECT_TRUE(User::LastLoadProblems.empty());
}

TEST_F(ProfileTest, PerLevelListsTakeTheirLengthFromTheMissionTable) {
    // Short lists are filled up with defaults to 39 entries, so index 2 of MT reads as never
    // completed. The ACP values show that True and TRUE both count, whatever the case of the
    // letters.
    LoadDocument(Doc(R"("MT":["10", "20"], "MR":["1", "3", "7"], "ACP":["True", "false", "TRUE"])"));
    EXPECT_EQ(User::MissionTimes.size(), 39u);
    EXPECT_EQ(User::MissionTimes[1], 20.0f);
    EXPECT_EQ(User::MissionTimes[2], User::kNeverCompleted);
    EXPECT_EQ(User::Missionrewards[2], 7);
    EXPECT_TRUE(User::allcheckpoints[0] && !User::allcheckpoints[1] && User::allcheckpoints[2]);

    // Fifty entries hold 1 to 50. Index 38 must hold 39, and the eleven values after it are
    // dropped.
    std::string longList = "\"MT\":[";
    for (int i = 0; i < 50; ++i) longList += std::string(i ? ", " : "") + "\"" + std::to_string(i + 1) + "\"";
    LoadDocument(Doc(longList + "]"));
    EXPECT_EQ(User::MissionTimes.size(), 39u);
    EXPECT_EQ(User::MissionTimes[38], 39.0f);
}

TEST_F(ProfileTest, StartUpRepairs) {
    // These values parse as numbers but cannot be used as they are: level 0 and last level 1 both
    // become 2, and helicopter 0 becomes Sokol.
    LoadDocument(Doc(R"("AL":"0", "LLP":"1", "AHT":"0", "OWH":["3", "3"])"));
    EXPECT_EQ(User::ActLevel, 2);
    EXPECT_EQ(User::LastLevelPlayed, 2);
    EXPECT_EQ(User::ActHelicopterType, Heli::Sokol);
    // The duplicate 3 stays as loaded, and Sokol, id 1, is appended because the list lacked it.
    EXPECT_EQ(User::OwnedHelicopters(), (std::vector<int>{3, 3, 1}));

    // Both the store key and TUTOR say 0, but level 3 is past the starting level 2, so the load
    // marks the tutorial as played.
    store->SetInt("TUTORIAL_PLAYED", 0);
    LoadDocument(Doc(R"("AL":"3", "TUTOR":"0")"));
    EXPECT_EQ(store->GetInt("TUTORIAL_PLAYED"), 1);
    EXPECT_EQ(User::LastLevelPlayed, 3);  // missing LLP follows the loaded level
}

// Bare numbers and booleans follow the rules for quoted text. So 3.0 passes as the whole number 3,
// 0 switches the music off, and true sets the checkpoint.
TEST_F(ProfileTest, JsonNumbersLoadThroughTheirText) {
    LoadDocument(R"({"MON":250, "LIV":3.0, "MT":[12.5], "ISE":0, "ACP":[true]})");
    EXPECT_EQ(User::coins, 250);
    EXPECT_EQ(User::Lifes(), 3);
    EXPECT_EQ(User::MissionTimes[0], 12.5f);
    EXPECT_FALSE(User::IsMusicEnabled);
    EXPECT_TRUE(User::allcheckpoints[0]);
}

TEST_F(ProfileTest, CommaDecimalTimesFromAnotherCultureLoad) {
    // A decimal comma is read as a point, also where a whole number is wanted: "1,0" gives 1.
    LoadDocument(Doc(R"("MT":["125,5", "3,402823E+38"], "MR":["1,0"])"));
    EXPECT_EQ(User::MissionTimes[0], 125.5f);
    // The seven digits fall just short of the largest float, 3.40282347E+38, so a bound is tested
    // and not equality.
    EXPECT_GT(User::MissionTimes[1], 1e38f);
    EXPECT_EQ(User::Missionrewards[0], 1);
    EXPECT_TRUE(User::LastLoadProblems.empty());
}

TEST_F(ProfileTest, UnreadableDatesFallBackToNowEachOnItsOwn) {
    LogCapture log;
    LoadDocument(Doc(R"("TIW":"not a date", "TIM":"12/17/2026 15:35:50")"));
    EXPECT_EQ(User::NextWeaponUnlocked, now);
    EXPECT_EQ(SaveValueText::Date(User::NextLifeDate), "12/17/2026 15:35:50");
    int warnings = 0;
    // Adds 1 for each line that matches exactly. Had the valid TIM been refused along with TIW,
    // the count would be 2.
    for (const auto& line : log.lines()) warnings += line == "Invalid datetime format on load!";
    EXPECT_EQ(warnings, 1);

    // Dates are read month first, and 17 is no month, so this one falls back to the clock.
    LoadDocument(Doc(R"("TIM":"17/12/2026 15:35:50")"));
    EXPECT_EQ(User::NextLifeDate, now);
}

TEST_F(ProfileTest, UnreadableDocumentIsKeptAsideBeforeAnythingCanOverwriteIt) {
    // The closing brace is missing, so nothing can be taken from the text, not even the members
    // that look complete.
    const std::string garbage = "{\"MON\":\"5000\", \"AL\":\"30\"";  // cut off mid-write
    LogCapture log;
    LoadDocument(garbage);
    EXPECT_TRUE(log.Contains("user hs data NULL"));
    EXPECT_EQ(User::LastLoadBackupKey, kBackupKey);
    EXPECT_EQ(store->GetString(kBackupKey), garbage);
    EXPECT_TRUE(log.ContainsPart(kBackupKey));
    EXPECT_EQ(User::coins, 0);  // missing-key defaults for the game's sake...

    ASSERT_TRUE(User::Save());  // ...but the next save does not make them the only copy
    EXPECT_EQ(store->GetString(kBackupKey), garbage);

    // A second bad load in the same second must not replace the first backup.
    store->SetString("saveData", "[1, 2]");
    // The text is valid JSON but a list, not a dictionary, so it counts as unreadable too. The
    // clock has not moved, which makes the key name clash and brings in the "-2" suffix.
    ASSERT_TRUE(User::Load());
    EXPECT_EQ(User::LastLoadBackupKey, std::string(kBackupKey) + "-2");
    EXPECT_EQ(store->GetString(kBackupKey), garbage);
}

TEST_F(ProfileTest, AnUnreadableMemberKeepsItsDefaultAndTheRestLoads) {
    // Builds a list of 65 entries. It is refused as a whole, so no helicopter 2 is taken from it
    // and only Sokol remains.
    std::string manyHelicopters = R"("OWH":["2")";
    for (int i = 0; i < 64; ++i) manyHelicopters += R"(, "2")";
    manyHelicopters += "]";
    // Holds one damaged member, the key its problem line must name, and the checks on what the
    // profile then contains. The member text is only borrowed, so manyHelicopters has to outlive
    // the table.
    struct Case {
        const char* member;
        const char* key;
        std::function<void()> check;
    };
    // Most bad values leave the default, but lives are limited to the nearest bound: 15 becomes 10
    // and -3 becomes 0, not the default 10. In OWH a bad entry is dropped and the others stay, so
    // "4", "x", "42" gives 4 and 42, with Sokol appended.
    const Case cases[] = {
        {R"("MON":"12.5")", "MON", [] { EXPECT_EQ(User::coins, 0); }},
        {R"("MON":"lots")", "MON", [] { EXPECT_EQ(User::coins, 0); }},
        {R"("MON":["1"])", "MON", [] { EXPECT_EQ(User::coins, 0); }},
        {R"("AL":"x")", "AL", [] { EXPECT_EQ(User::ActLevel, 2); }},
        {R"("AHT":"42")", "AHT", [] { EXPECT_EQ(User::ActHelicopterType, Heli::Sokol); }},
        {R"("AHT":"-1")", "AHT", [] { EXPECT_EQ(User::ActHelicopterType, Heli::Sokol); }},
        {R"("AWT":"14")", "AWT", [] { EXPECT_EQ(User::ActMainWeaponType(), Weapon::None); }},
        {R"("QTY":"9")", "QTY", [] { EXPECT_EQ(User::Quality, eQuality::mid); }},
        {R"("CDY":"0")", "CDY", [] { EXPECT_EQ(User::ControlDifficulty, eControl::amateur); }},
        {R"("ISE":"yes")", "ISE", [] { EXPECT_TRUE(User::IsMusicEnabled); }},
        {R"("Ver":{"a":"b"})", "Ver", [] { EXPECT_EQ(User::Version, "1.0"); }},
        {R"("LIV":"15")", "LIV", [] { EXPECT_EQ(User::Lifes(), 10); }},
        {R"("LIV":"-3")", "LIV", [] { EXPECT_EQ(User::Lifes(), 0); }},
        {R"("OWH":"1")", "OWH", [] { EXPECT_EQ(User::OwnedHelicopters(), std::vector<int>{1}); }},
        {R"("OWH":["4", "x", "42"])", "OWH", [] { EXPECT_EQ(User::OwnedHelicopters(), (std::vector<int>{4, 42, 1})); }},
        {R"("MT":["5", "abc", "-1", "NaN"])", "MT", [] {
             // A bad time keeps its slot and reads as never completed. Dropping it would shift the
             // entries behind it to the wrong mission, since the index selects the mission. "-1"
             // and "NaN" are refused although they can be read as numbers.
             EXPECT_EQ(User::MissionTimes[0], 5.0f);
             EXPECT_EQ(User::MissionTimes[1], User::kNeverCompleted);
             EXPECT_EQ(User::MissionTimes[2], User::kNeverCompleted);
             EXPECT_EQ(User::MissionTimes[3], User::kNeverCompleted);
         }},
        {R"("MR":["7", "9", "2.5"])", "MR", [] {
             // 7 is accepted, 9 is too high and 2.5 is not whole. The last two entries become 0
             // without moving.
             EXPECT_EQ(User::Missionrewards[0], 7);
             EXPECT_EQ(User::Missionrewards[1], 0);
             EXPECT_EQ(User::Missionrewards[2], 0);
         }},
        {R"("DTD":["3,1", "x,1"])", "DTD", [] { EXPECT_EQ(User::dogtagData.size(), 1u); }},
        {R"("ACP":["maybe"])", "ACP", [] { EXPECT_FALSE(User::allcheckpoints[0]); }},
        {R"("TUTOR":"?")", "TUTOR", [] { EXPECT_EQ(User::Store()->GetInt("TUTORIAL_PLAYED", -1), 0); }},
        // Values no play can make keep their defaults too.
        {R"("MON":"-5")", "MON", [] { EXPECT_EQ(User::coins, 0); }},
        {R"("MON":1e40)", "MON", [] { EXPECT_EQ(User::coins, 0); }},
        {R"("MON":"2147483648")", "MON", [] { EXPECT_EQ(User::coins, 0); }},
        {R"("AL":"39")", "AL", [] { EXPECT_EQ(User::ActLevel, 2); }},
        {R"("LLP":"500")", "LLP", [] { EXPECT_EQ(User::LastLevelPlayed, 2); }},
        {R"("DTD":["3,1", "4,0,1,2,3,4,5"])", "DTD", [] { EXPECT_EQ(User::dogtagData, (std::vector<DogtagData>{{3, {1}}})); }},
        {manyHelicopters.c_str(), "OWH", [] { EXPECT_EQ(User::OwnedHelicopters(), std::vector<int>{1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Removes the backup of the previous case. The clock stands still, so the next backup
        // would otherwise get a "-2" suffix and the check on kBackupKey would look at the old
        // text.
        store->DeleteAll();
        LogCapture log;
        // Two valid members follow the damaged one, to show that loading does not stop at it.
        const std::string withCoins = Doc(std::string(c.member) + R"(, "FSH":"1", "nextrate":"9")");
        LoadDocument(withCoins);
        c.check();
        EXPECT_TRUE(User::firstStartHint);  // the rest still loads
        EXPECT_EQ(User::nextRateAsk, 9);
        // A member gets a single problem line however many of its entries are bad: MT has three
        // bad ones here and still yields one.
        ASSERT_EQ(User::LastLoadProblems.size(), 1u);
        EXPECT_NE(User::LastLoadProblems[0].find(std::string("\"") + c.key + "\""), std::string::npos)
            << User::LastLoadProblems[0];
        EXPECT_TRUE(log.ContainsPart(std::string("\"") + c.key + "\""));
        // The full text is backed up even when one member is at fault, because the next save would
        // write the default over the value that could not be read.
        EXPECT_EQ(store->GetString(kBackupKey), withCoins);
    }
}

// Switches the C locale's numbers to a comma decimal (building one when none is installed).
class CommaDecimalLocale {
public:
    // Keeps a copy of the current locale's name, since the buffer setlocale returns may be
    // overwritten by the next call.
    CommaDecimalLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
        // With an installed locale dir_ stays empty, which tells the destructor that there is no
        // folder to remove.
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return;
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("skyhook-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string cmd = "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
            ::setenv("LOCPATH", dir_.c_str(), 1);
            // The C library finds the new locale through LOCPATH, so the variable has to be set
            // before this call. If localedef failed, the numbers stay as they were and active()
            // returns false.
            std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        }
    }
    ~CommaDecimalLocale() {
        // The locale belongs to the whole process, so later tests would otherwise print and parse
        // with a comma.
        std::setlocale(LC_NUMERIC, previous_.c_str());
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    bool active() const {
        // Asks snprintf itself instead of relying on what setlocale returned: 1.5 comes out as
        // "1,5" only while the comma is in force.
        char buf[8];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        return buf[1] == ',';
    }

private:
    std::string previous_;
    std::filesystem::path dir_;
};

TEST_F(ProfileTest, TheDocumentIsTheSameOnACommaDecimalDevice) {
    CommaDecimalLocale locale;
    // Skips instead of failing, because a machine may have neither the locale nor the tool to
    // build it.
    if (!locale.active()) GTEST_SKIP() << "no comma-decimal locale could be made";
    LoadStored();
    ASSERT_TRUE(User::Save());
    EXPECT_EQ(store->GetString("saveData"), FreshDocument());

    LoadDocument(Doc(R"("MT":["125.5", "12,25"], "TIM":"12/17/2026 15:35:50")"));
    EXPECT_EQ(User::MissionTimes[0], 125.5f);
    EXPECT_EQ(User::MissionTimes[1], 12.25f);
    ASSERT_TRUE(User::Save());
    // The time read as "12,25" must be written with a point whatever the locale. The pattern ends
    // in a comma and a space because 37 more entries follow.
    EXPECT_NE(store->GetString("saveData").find(R"("MT":["125.5", "12.25", )"), std::string::npos);
    EXPECT_NE(store->GetString("saveData").find(R"("TIM":"12/17/2026 15:35:50")"), std::string::npos);
}

TEST_F(ProfileTest, ProblemLinesSayWhatTheValueIsAndWhatIsWrong) {
    // A bare number is shown in its text form, so 1e40 appears as 1e+40. Dictionaries and lists
    // are described by their size instead of their content, which keeps the line short however
    // deep the value goes.
    const std::pair<const char*, const char*> cases[] = {
        {R"("MON":1e40)", R"(saveData member "MON" holds "1e+40", which is out of range)"},
        {R"("MON":"2147483648")", R"(saveData member "MON" holds "2147483648", which is out of range)"},
        {R"("MON":"-1")", R"(saveData member "MON" holds "-1", which is out of range (0 to 2147483647); using 0)"},
        {R"("MON":"12.5")", R"(saveData member "MON" holds "12.5", which is not a whole number; using 0)"},
        {R"("Ver":{"a":{"b":{"c":[[["deep"]]]}}})", R"(saveData member "Ver" holds a dictionary of 1 members)"},
        {R"("AL":[[1], [2]])", R"(saveData member "AL" holds a list of 2 entries, which is not a whole number)"},
    };
    for (const auto& [member, line] : cases) {
        SCOPED_TRACE(member);
        store->DeleteAll();
        LoadDocument(Doc(member));
        ASSERT_EQ(User::LastLoadProblems.size(), 1u);
        // Looks for a part of the line, since some of the expected texts stop before the fallback
        // value at its end.
        EXPECT_NE(User::LastLoadProblems[0].find(line), std::string::npos) << User::LastLoadProblems[0];
    }
}

TEST_F(ProfileTest, TheLogShowsOnlyTheStartOfTheDocument) {
    // The opening {"Ver":" takes 8 bytes and the closing "} takes 2, which with 100000 letters
    // makes the 100010 bytes expected in the log.
    std::string big = R"({"Ver":")" + std::string(100000, 'v') + R"("})";
    LogCapture log;
    LoadDocument(big);
    EXPECT_TRUE(User::LastLoadProblems.empty());
    // The failure message is cut to 200 characters too, so a failing run does not print the whole
    // document.
    for (const std::string& line : log.lines()) EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
    EXPECT_TRUE(log.ContainsPart("user str_UserData = {\"Ver\":\"vvv"));
    EXPECT_TRUE(log.ContainsPart("... (100010 bytes)"));
}

// The profile on a real store file, for what only a file can do: foreign rows and locks.
class ProfileOnFileTest : public ProfileTest {
protected:
    void SetUp() override {
        // The base attaches its in-memory store first; Reopen then puts the file store in its
        // place.
        ProfileTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("skyhook-profile-file-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Reopen();
    }
    void TearDown() override {
        // The order matters: User lets go of the store, the store closes its file, and only then
        // is the folder deleted.
        User::SetStore(nullptr);
        fileStore.reset();
        std::filesystem::remove_all(dir);
        ProfileTest::TearDown();
    }
    void Reopen() {
        User::SetStore(nullptr);
        // Closes the old store before the new one opens. Plain assignment would open the second
        // while the first still held the file. What the new store returns then comes from disk and
        // not from the old store's memory.
        fileStore.reset();
        fileStore = KeyValueStore::Open(dir / "store.db");
        ASSERT_TRUE(fileStore);
        User::SetStore(fileStore.get());
    }
    // Runs SQL on the file through a connection of its own, as another program would.
    sqlite3* Other(const char* sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((dir / "store.db").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // The connection is returned open and is the caller's to close. A transaction begun in sql
        // stays open with it.
        return db;
    }

    std::filesystem::path dir;
    // Separate from the base's store, which LoadDocument still writes to. Tests on the file
    // therefore plant their data with SQL and call LoadStored.
    std::unique_ptr<KeyValueStore> fileStore;
};

TEST_F(ProfileOnFileTest, AStoredRowThatIsNotTextIsKeptAsideBeforeTheNextSave) {
    // Pairs each insert with the text its backup must hold. The first value looks like a good
    // document, but the row does not count as text, so it is kept aside and not loaded.
    const std::pair<const char*, std::string> rows[] = {
        {"INSERT OR REPLACE INTO kv VALUES('saveData', 5, '{\"MON\":\"5000\"}')", R"({"MON":"5000"})"},
        {"INSERT OR REPLACE INTO kv VALUES('saveData', 0, NULL)", ""},
    };
    for (const auto& [sql, kept] : rows) {
        SCOPED_TRACE(sql);
        sqlite3_close(Other("DELETE FROM kv"));
        sqlite3_close(Other(sql));
        // The row was changed through another connection, so the store is opened afresh to read
        // it.
        Reopen();
        LogCapture log;
        LoadStored();
        EXPECT_TRUE(log.Contains("user hs data NULL"));
        ASSERT_FALSE(User::LastLoadProblems.empty());
        EXPECT_EQ(User::LastLoadProblems[0], "the stored save document is not text");
        ASSERT_EQ(User::LastLoadBackupKey, kBackupKey);
        ASSERT_TRUE(User::Save());
        Reopen();
        EXPECT_EQ(fileStore->GetString(kBackupKey, "<none>"), kept);
        // Coins are 0, neither the 5000 in the first row nor a new player's 1000: the row counts
        // as a document that is present but unreadable.
        EXPECT_NE(fileStore->GetString("saveData").find(R"("MON":"0")"), std::string::npos);
    }
}

TEST_F(ProfileOnFileTest, ASaveThatCannotBeMadeDurableWarnsAndIsTriedAgain) {
    LoadStored();
    ASSERT_TRUE(User::Save());
    // BEGIN IMMEDIATE takes SQLite's write lock at once and holds it, so the store's own write
    // fails as locked.
    sqlite3* other = Other("BEGIN IMMEDIATE");
    User::coins = 777;
    {
        LogCapture log;
        EXPECT_FALSE(User::Save());
        EXPECT_TRUE(log.ContainsPart("Progress could not be saved in the data folder " + dir.string() +
                                     ": database is locked; it will be tried again at the next save point"));
        EXPECT_TRUE(fileStore->LastFlushFailed());
    }
    // Ends the transaction and so releases the lock before the second attempt.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    User::SetLifes(9);  // the next save point, with nothing new about the coins
    ASSERT_TRUE(User::Save());
    Reopen();
    // The 777 was set while the lock was held. Finding it in the reopened file shows that the
    // later save also carried the change that had failed to reach the disk.
    EXPECT_NE(fileStore->GetString("saveData").find(R"("MON":"777")"), std::string::npos);
}

TEST_F(ProfileTest, SavedDocumentAlwaysReadsBackAsADictionary) {
    LoadStored();
    // \x01 is a control character and \xff cannot occur in UTF-8, so both are dropped. The quote,
    // the backslash and the line break can be escaped and have to survive.
    User::Version = std::string("v\x01\xff\"\\\n2");
    ASSERT_TRUE(User::Save());
    const auto decoded = SaveDocumentReader::Decode(store->GetString("saveData"));
    ASSERT_TRUE(decoded && decoded->is_object());
    EXPECT_EQ((*decoded)["Ver"], "v\"\\\n2");  // characters it cannot write are left out
}

}  // namespace
}  // namespace sky::test

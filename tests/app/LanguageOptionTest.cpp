/*
 * Checks the --language option from the command line to the choice of a text table. The first test
 * calls the option parser inside the test process, then passes each accepted id through its device
 * name to both language lookups. The second starts the real program to see which names it refuses
 * and how it says so.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"
#include "ProgramRun.h"
#include "game/localisation/Language.h"
#include "game/localisation/LanguageToolManager.h"
#include "game/localisation/Localization.h"

namespace {

using L = sky::Language::eLanguage;

// Takes args by value because argv points into its strings, which must live through the call. The
// program name goes in before the pointers are taken, as an insertion can move the strings. An
// empty result means the options were accepted.
std::optional<int> Parse(std::vector<std::string> args, Options& o) {
    args.insert(args.begin(), "skyhook");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(LanguageOption, EveryTableIdIsTakenAndReachesItsTableAsTheDeviceLanguage) {
    for (int i = 0; i < static_cast<int>(L::MAX); ++i) {
        const std::string id(*sky::Language::IdName(static_cast<L>(i)));
        Options o;
        ASSERT_EQ(Parse({"--language", id}, o), std::nullopt) << id;
        EXPECT_EQ(o.language, id);
        // The device name it stands for picks the same table, and the channel build's
        // two-language switch agrees on the Chinese ones.
        const std::string device = SystemLanguageName(id);
        EXPECT_EQ(sky::Localization::FromSystemLanguage(device), static_cast<L>(i)) << id;
        const bool chinese = id == "SimplifiedChinese" || id == "TraditionalChinese";
        EXPECT_EQ(sky::LanguageToolManager::FromSystemLanguage(device) == sky::LanguageToolManager::LanguageTool::Chinese,
                  chinese)
            << id;
    }
    Options o;
    ASSERT_EQ(Parse({}, o), std::nullopt);
    EXPECT_EQ(o.language, "");  // the device decides
}

class LanguageProgram : public sky::test::ProgramTest {};

TEST_F(LanguageProgram, AnUnknownNameIsAUsageErrorNamingIt) {
    // Names must match exactly, including case. The escaped quotes reach the shell, so the last
    // case is an empty argument and not a missing one.
    for (const char* bad : {"Klingon", "english", "Chinese", "\"\""}) {
        const auto r = sky::test::RunProgram(std::string("--headless --frames 1 --language ") + bad + Data());
        EXPECT_EQ(r.status, 2) << bad << "\n" << r.output;
        EXPECT_NE(r.output.find("--language"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("SimplifiedChinese"), std::string::npos) << r.output;
    }
    const auto ok = sky::test::RunProgram("--headless --frames 2 --scene Menu --language SimplifiedChinese" + Data());
    EXPECT_EQ(ok.status, 0) << ok.output;
}

}  // namespace

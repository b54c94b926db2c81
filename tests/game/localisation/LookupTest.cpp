/*
 * Checks how a key becomes text and how the language cycle moves. The Lookup fixture starts a
 * service with an English and a Spanish table and switches it to Spanish, so each test begins with
 * a current language that can fall back to the default. The tests then ask through the static
 * Localize, which answers from the live service, or change the service first to see the fallback
 * move. The plain tests below them cover the order of the cycle and the font name of each
 * language.
 */
#include <gtest/gtest.h>

#include "LocalisationFixture.h"

namespace sky {
namespace {

class Lookup : public ::testing::Test, protected LocalisationFixture {
protected:
    // The Spanish table differs from the English one on purpose: enOnly is missing, emptyHere is
    // empty and bang exists only here, so each fallback step has a key of its own.
    void SetUp() override {
        std::vector<Language> tables;
        tables.push_back(Table(L::English, {{"both", "Hello"},
                                            {"enOnly", "English only"},
                                            {"emptyHere", "From English"},
                                            {"emptyBoth", ""},
                                            {"lines", "one\\ntwo"},
                                            {"dup", "first"},
                                            {"dup", "second"}}));
        tables.push_back(Table(L::Spanish, {{"both", "Hola"},
                                            {"emptyHere", ""},
                                            {"emptyBoth", ""},
                                            {"bang", "\xC2\xA1 Vamos!"},
                                            {"lines", "uno\\ndos\\ntres"}}));
        loc = std::make_unique<Localization>(std::move(tables), store.get());
        loc->Start();
        loc->SetLanguage(L::Spanish);
    }

    // Holds a raw pointer to the fixture's store. As a member of the derived class it is destroyed
    // before the base, so the store outlives it.
    std::unique_ptr<Localization> loc;
};

TEST_F(Lookup, FallsBackToTheDefaultLanguageThenToNA) {
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"both", "Hola"},
        {"enOnly", "English only"},          // missing here
        {"emptyHere", "From English"},       // empty here
        {"emptyBoth", "N/A"},                // empty in the default too
        {"nowhere", "N/A"},                  // missing everywhere
        {"", "N/A"},
        {"lines", "uno\ndos\ntres"},         // backslash n is a line break
        {"bang", "\xC2\xA1Vamos!"},          // the space after the inverted mark goes
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::Localize(c.key), c.text) << c.key;
}

TEST_F(Lookup, DefaultTableAnswersAloneAndTheFirstEntryOfAKeyWins) {
    loc->SetLanguage(L::English);
    EXPECT_EQ(Localization::Localize("dup"), "first");
    EXPECT_EQ(Localization::Localize("lines"), "one\ntwo");
    // The fallback runs one way only: bang is in the Spanish table, but English is the default and
    // has nothing behind it.
    EXPECT_EQ(Localization::Localize("bang"), "N/A");
    Language* en = loc->GetLanguage(L::English);
    en->Init();
    // Seven entries were written, two of them under dup, which leaves six distinct keys.
    EXPECT_EQ(en->dict_fast.size(), 6u);
}

TEST_F(Lookup, ALanguageWithoutATableSpeaksTheDefault) {
    loc->SetLanguage(L::Japanese);
    // The switch is accepted though no table exists. The current table becomes null, and look-ups
    // must cope with that by going straight to the default.
    EXPECT_EQ(loc->currentLanguage, nullptr);
    EXPECT_EQ(Localization::Localize("both"), "Hello");
}

TEST_F(Lookup, NoServiceGivesNA) {
    loc.reset();
    EXPECT_EQ(Localization::Instance, nullptr);
    EXPECT_EQ(Localization::Localize("both"), "N/A");
}

TEST(LanguageCycle, SkipsMissingAndDisabledTablesAndWraps) {
    LocalisationFixture f;
    using L = Language::eLanguage;
    std::vector<Language> tables;
    tables.push_back(LocalisationFixture::Table(L::English, {{"a", "A"}}));
    tables.push_back(LocalisationFixture::Table(L::German, {{"a", "A"}}));
    tables.push_back(LocalisationFixture::Table(L::Spanish, {{"a", "A"}}, false));
    tables.push_back(LocalisationFixture::Table(L::Russian, {{"a", "A"}}));
    tables.push_back(LocalisationFixture::Table(L::Korean, {{"a", "A"}}));
    tables.push_back(LocalisationFixture::Table(L::Japanese, {{"a", "A"}}));
    Localization loc(std::move(tables), f.store.get());
    loc.Start();

    // Spanish is disabled, so German is followed by Russian, and ids without a table are passed
    // over too. After Japanese the cycle wraps to English, and the sixth step shows that it goes
    // round again.
    const L expected[] = {L::German, L::Russian, L::Korean, L::Japanese, L::English, L::German};
    for (L id : expected) {
        loc.ChangeNextLanguage();
        EXPECT_EQ(loc.CurrentLanguageId(), id);
        EXPECT_EQ(f.store->GetInt("Lang", -1), static_cast<int>(id));
    }
}

TEST(LanguageCycle, OnlyEastAsianLanguagesTakeTheCjkFace) {
    using L = Language::eLanguage;
    for (int i = 0; i < static_cast<int>(L::MAX); ++i) {
        // This relies on the enum's order: the East Asian languages stand together from Korean up
        // to MAX. A language added after Korean is expected to use the CJK face.
        const bool east = i >= static_cast<int>(L::Korean);
        EXPECT_EQ(Localization::FontName(static_cast<L>(i)), east ? "SkyhookCJK" : "SkyhookSans") << i;
    }
}

}  // namespace
}  // namespace sky

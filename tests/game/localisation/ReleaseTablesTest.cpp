#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/localisation/Localization.h"
#include "game/localisation/TextTableLoader.h"
#include "game/root/GameSettings.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "render/Utf8.h"

namespace sky {
namespace {

using L = Language::eLanguage;

std::vector<Language> Release() {
    auto tables = TextTableLoader::LoadDirectory(SKYHOOK_ASSET_DIR "/Text");
    EXPECT_TRUE(tables) << tables.message();
    return tables ? std::move(*tables) : std::vector<Language>{};
}

const Language* Find(const std::vector<Language>& tables, L id) {
    for (const Language& t : tables)
        if (t.language == id) return &t;
    return nullptr;
}

// Every key the game's code and its screens look up, by name or by the prefixes they build.
std::set<std::string> LookedUpKeys() {
    std::set<std::string> keys{"loading", "back", "free", "returntobase", "BUY", "BUY_FUEL", "EQUIP", "SHOP", "Free_coins",
        "COMPLETE_MISSION_TO_UNLOCK", "INSUFFICIENT_FUNDS_TITLE", "INSUFFICIENT_FUNDS_DESCRIPTION", "NO_LIFES_TITLE",
        "MISSION_TITLE", "TUTORIAL", "REWARD", "REPLAY_REWARD", "Tap_to_continue", "YES", "NO", "OK", "ON", "OFF", "END",
        "START", "QUIT", "QUIT_TEXT", "WARNING", "WARNING_RED", "RESTART_TITLE", "RESTART_DESC_CP", "WRONG_HELI_TYPE",
        "BAD_HELI_TYPE", "NO_WEAPONS_EQUIPPED", "NEED_MORE_STAR_TITLE", "NEED_MORE_STARS_DESCRIPTION",
        "UNLOCK_PREV_LEVEL_TITLE", "UNLOCK_PREV_LEVEL_DESCRIPTION", "CURRENT_TIME_FORMAT", "BEST_TIME_FORMAT",
        "TARGET_TIME_FORMAT", "ASKNOTIF_TITLE", "ASKNOTIF_MESSAGE", "credits", "gpgs", "hint_navigate", "hint_back",
        "hint_a", "hint_b", "hint_left", "hint_right", "hint_dismiss", "CREDITS_Designed_developed_and_published_by",
        "CREDITS_Producer", "CREDITS_Project_manager", "CREDITS_Designer", "CREDITS_Programmers", "CREDITS_Artists",
        "CREDITS_Sounds", "CREDITS_QA", "CREDITS_Special_thanks"};
    for (int i = 1; i <= 15; ++i) keys.insert("SLOGAN_" + std::to_string(i));
    for (const char* death : {"none", "crash", "shotDown", "hostages", "collideWithTank", "collideWithJeep", "tree",
                              "water", "convoyleft", "FriendlyConvoyDestroyed", "FriendlyBuildingsDestroyed"})
        keys.insert(std::string("MISSION_FAILED_") + death);
    GameSettings settings;
    for (const Mission& m : *GameSettings::Missions()) {
        keys.insert(m.Name);
        if (m.Level >= 1) keys.insert("MISSION_" + std::to_string(m.Level - 1));
    }
    keys.insert(GameSettings::GetMissionByApplevel(eApplicationLevel::missionDEBUG).Name);
    for (const HelicopterInfo& h : *GameSettings::Helicopters()) keys.insert(h.Name);
    for (const WeaponInfo& w : *GameSettings::Weapons()) keys.insert(w.Name());
    return keys;
}

TEST(ReleaseTables, EnglishAndChineseHaveATextForEveryKeyLookedUp) {
    const auto tables = Release();
    for (L id : {L::English, L::SimplifiedChinese}) {
        const Language* t = Find(tables, id);
        ASSERT_NE(t, nullptr) << *Language::IdName(id);
        std::set<std::string> have;
        for (const auto& w : t->dictionary)
            if (!w.val.empty()) have.insert(w.key);
        for (const std::string& key : LookedUpKeys())
            EXPECT_TRUE(have.count(key)) << *Language::IdName(id) << " lacks \"" << key << "\"";
    }
}

TEST(ReleaseTables, ChineseCoversEveryEnglishKey) {
    const auto tables = Release();
    const Language* en = Find(tables, L::English);
    const Language* zh = Find(tables, L::SimplifiedChinese);
    ASSERT_TRUE(en && zh);
    std::set<std::string> zhKeys;
    for (const auto& w : zh->dictionary) zhKeys.insert(w.key);
    for (const auto& w : en->dictionary) EXPECT_TRUE(zhKeys.count(w.key)) << "SimplifiedChinese lacks \"" << w.key << "\"";
}

TEST(ReleaseTables, EveryGlyphIsInTheFaceOfItsLanguage) {
    FontLibrary fonts(FontLibrary::DefaultDirectory());
    for (const Language& t : Release()) {
        Font* font = fonts.Get(Localization::FontName(t.language));
        ASSERT_NE(font, nullptr) << Localization::FontName(t.language);
        for (const auto& w : t.dictionary) {
            for (std::uint32_t cp : Utf8::Decode(w.val)) {
                if (cp == '\n') continue;
                EXPECT_TRUE(font->HasGlyph(cp)) << *Language::IdName(t.language) << " \"" << w.key << "\": U+"
                                                << std::hex << std::uppercase << cp << " is not in " << font->name();
            }
        }
    }
}

}  // namespace
}  // namespace sky

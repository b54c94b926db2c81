/*
 * Checks the release text tables against what the game really asks of them. One half gathers the
 * keys in use, by walking the JSON of scenes and templates, scanning the game's sources for
 * Localize calls and adding by hand the families of keys that are built at run time. The tests
 * then require a non-empty English and Simplified Chinese text for each gathered key, and a
 * Chinese entry for each English one. The other half gathers the fonts named by the screens and
 * requires a glyph for every character in each face it may be drawn in.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/localisation/Localization.h"
#include "game/localisation/TextTableLoader.h"
#include "game/mission/GameTypesMission.h"
#include "game/root/GameSettings.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "render/Utf8.h"

namespace sky {
namespace {

using L = Language::eLanguage;

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. When loading fails,
// the failure is recorded and the caller gets an empty list, so look-ups with Find return null.
std::vector<Language> Release() {
    auto tables = TextTableLoader::LoadDirectory(SKYHOOK_ASSET_DIR "/Text");
    EXPECT_TRUE(tables) << tables.message();
    return tables ? std::move(*tables) : std::vector<Language>{};
}

// The result points into the given vector, so callers keep the tables in a local variable for as
// long as they use it. Null means that the language has no table.
const Language* Find(const std::vector<Language>& tables, L id) {
    for (const Language& t : tables)
        if (t.language == id) return &t;
    return nullptr;
}

using KeySources = std::map<std::string, std::string>;  // key -> the first place that uses it

// emplace leaves an existing entry alone, so a key used in several places is reported with the
// first one found. Empty ids are dropped, as they ask for no text.
void Note(KeySources& keys, const std::string& key, const std::string& where) {
    if (!key.empty()) keys.emplace(key, where);
}

// The ID of every TextLocalizer entry in a scene or template document.
void TemplateKeys(const nlohmann::json& node, const std::string& file, KeySources& keys) {
    if (node.is_object()) {
        if (auto type = node.find("type"); type != node.end() && *type == "TextLocalizer")
            if (auto entries = node.find("LocalizableTexts"); entries != node.end() && entries->is_array())
                for (const auto& e : *entries)
                    if (e.is_object() && e.contains("ID") && e["ID"].is_string()) Note(keys, e["ID"].get<std::string>(), file);
        // Goes on into every value, also below a localizer that was just read, so components of
        // nested children are found at any depth.
        for (const auto& [k, v] : node.items()) TemplateKeys(v, file, keys);
    } else if (node.is_array()) {
        for (const auto& v : node) TemplateKeys(v, file, keys);
    }
}

// The string literals of every Localize(...) call; a literal joined to something by '+' is only
// part of a key the code builds, and those families are listed apart.
void CodeKeys(const std::string& source, const std::string& file, KeySources& keys) {
    // The character before the name must not belong to an identifier, so Localization::Localize(
    // matches after the colon but NotLocalize( does not.
    static const std::regex call(R"re((^|[^A-Za-z0-9_])Localize\s*\()re");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
        // The match ends just past the opening bracket, so the depth starts at 1. Inner brackets
        // raise and lower it, and the loop stops one past the bracket that closes the call; hence
        // the extra minus 1 when the arguments are cut out.
        std::size_t open = static_cast<std::size_t>(it->position() + it->length());
        std::size_t close = open;
        for (int depth = 1; close < source.size() && depth > 0; ++close) {
            if (source[close] == '(') ++depth;
            else if (source[close] == ')') --depth;
        }
        const std::string args = source.substr(open, close - open - 1);
        for (auto l = std::sregex_iterator(args.begin(), args.end(), literal); l != std::sregex_iterator(); ++l) {
            const auto at = static_cast<std::size_t>(l->position()), past = at + static_cast<std::size_t>(l->length());
            // Without the test for 0, at - 1 would wrap to the largest size and the search would
            // cover the whole argument text instead of nothing.
            const std::size_t before = at == 0 ? std::string::npos : args.find_last_not_of(" \t\r\n", at - 1);
            const std::size_t after = args.find_first_not_of(" \t\r\n", past);
            // In "SLOGAN_" + std::to_string(n) the next character after the literal is a plus, so
            // the fragment is skipped. In android ? "gpgs" : "gamecenter" neither literal touches
            // a plus, so both count as keys.
            const bool joined = (before != std::string::npos && args[before] == '+') ||
                                (after != std::string::npos && args[after] == '+');
            if (!joined) Note(keys, (*l)[1].str(), file);
        }
    }
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every key that the screens' data and the game's code look up, found where they are used.
KeySources LookedUpKeys() {
    KeySources keys;
    namespace fs = std::filesystem;
    const fs::path assets(SKYHOOK_ASSET_DIR);
    for (const char* dir : {"templates", "scenes"}) {
        if (!fs::exists(assets / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(assets / dir)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            const std::string name = fs::relative(e.path(), assets).generic_string();
            // With exceptions turned off, a broken document comes back as a discarded value. It is
            // reported as a failure and the search goes on, so one bad file does not hide missing
            // keys in the others.
            auto doc = nlohmann::json::parse(Read(e.path()), nullptr, false);
            if (doc.is_discarded()) {
                ADD_FAILURE() << name << ": not JSON, so its keys cannot be checked";
                continue;
            }
            TemplateKeys(doc, name, keys);
        }
    }
    const fs::path game = fs::path(SKYHOOK_SOURCE_DIR) / "game";
    for (const auto& e : fs::recursive_directory_iterator(game)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        CodeKeys(Read(e.path()), fs::relative(e.path(), SKYHOOK_SOURCE_DIR).generic_string(), keys);
    }

    // Keys the code builds or hands on from tables of its own.
    for (int i = 1; i <= 15; ++i) Note(keys, "SLOGAN_" + std::to_string(i), "the main menu's slogan");
    // The name "?" marks the end of the death types, so a new type with a name of its own is
    // picked up here without a change to this loop.
    for (int i = 0; std::string(DeathTypeName(static_cast<eDeathType>(i))) != "?"; ++i)
        Note(keys, std::string("MISSION_FAILED_") + DeathTypeName(static_cast<eDeathType>(i)), "the failure screen");
    GameSettings settings;
    // A mission needs two texts: its name from the table, and a briefing whose key is built from
    // its level, so level 3 would ask for MISSION_3.
    for (const Mission& m : *GameSettings::Missions()) {
        Note(keys, m.Name, "the mission table");
        Note(keys, "MISSION_" + std::to_string(m.Level), "the briefing");
    }
    Note(keys, GameSettings::GetMissionByApplevel(eApplicationLevel::missionDEBUG).Name, "the debug mission");
    for (const HelicopterInfo& h : *GameSettings::Helicopters()) Note(keys, h.Name, "the helicopter table");
    for (const WeaponInfo& w : *GameSettings::Weapons()) Note(keys, w.Name(), "the weapon table");
    // These keys, like the credits below, are copied by hand. A key added to the code that hands
    // them on must be added here too, or its text goes unchecked.
    for (const char* hint : {"hint_navigate", "hint_back", "hint_a", "hint_b", "hint_left", "hint_right", "hint_dismiss"})
        Note(keys, hint, "game/screens/GamepadHint.cpp");
    for (const char* title : {"credits", "CREDITS_Designed_developed_and_published_by", "CREDITS_Producer",
                              "CREDITS_Project_manager", "CREDITS_Designer", "CREDITS_Programmers", "CREDITS_Artists",
                              "CREDITS_Sounds", "CREDITS_QA", "CREDITS_Special_thanks"})
        Note(keys, title, "the credits");
    return keys;
}

// Tests the finder itself, since a finder that misses calls would make the table tests pass with
// nothing to check. The sample holds a plain literal, a choice between two, fragments at either
// side of a plus and a function whose name merely ends in Localize.
TEST(ReleaseTables, TheKeyFinderSeesLiteralsButNotTheFragmentsOfBuiltKeys) {
    KeySources keys;
    CodeKeys(R"cpp(t->text = Localization::Localize("OK");
        a = Localize(android ? "gpgs" : "gamecenter");
        b = Localization::Localize("SLOGAN_" + std::to_string(n));
        c = Localize(prefix + "_TITLE");
        d = NotLocalize("nope");)cpp", "x.cpp", keys);
    std::set<std::string> found;
    for (const auto& [k, where] : keys) found.insert(k);
    EXPECT_EQ(found, (std::set<std::string>{"OK", "gpgs", "gamecenter"}));
    KeySources fromData;
    TemplateKeys(nlohmann::json::parse(R"({"components": [{"type": "TextLocalizer", "LocalizableTexts": [
        {"ID": "back", "label": "A"}, {"label": "B"}]}], "children": [{"components": [{"type": "TextLocalizer",
        "LocalizableTexts": [{"ID": "SHOP", "label": "C"}]}]}]})"), "t.json", fromData);
    // Two keys from three entries: the one with only a label has no ID, and SHOP comes from a
    // child object, which proves the walk descends.
    EXPECT_EQ(fromData.size(), 2u);
    EXPECT_TRUE(fromData.count("back") && fromData.count("SHOP"));
}

TEST(ReleaseTables, EnglishAndChineseHaveATextForEveryKeyLookedUp) {
    const auto tables = Release();
    const KeySources keys = LookedUpKeys();
    // The loading key is looked up by the code, so its absence means that the finder broke and not
    // that the tables are complete.
    EXPECT_TRUE(keys.count("loading")) << "the finder no longer sees the code's own look-ups";
    for (L id : {L::English, L::SimplifiedChinese}) {
        const Language* t = Find(tables, id);
        ASSERT_NE(t, nullptr) << *Language::IdName(id);
        std::set<std::string> have;
        // An entry with an empty text does not count, because a look-up treats it as missing and
        // falls back.
        for (const auto& w : t->dictionary)
            if (!w.val.empty()) have.insert(w.key);
        for (const auto& [key, where] : keys)
            EXPECT_TRUE(have.count(key)) << *Language::IdName(id) << " lacks \"" << key << "\", used by " << where;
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

// The fonts a label can be drawn in: the Text default and every font the screens' data names.
std::map<std::string, std::string> FontsNamedByScreens() {
    // The default face is entered first, so it is checked even if no screen names it, and a screen
    // that does name it leaves the source text as it is.
    std::map<std::string, std::string> fonts{{FontLibrary::kLatin, "the Text default"}};
    namespace fs = std::filesystem;
    const fs::path assets(SKYHOOK_ASSET_DIR);
    // A std::function, because the lambda calls itself by name through the reference capture,
    // which a variable declared with auto would not allow.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& n, const std::string& file) {
        if (n.is_object()) {
            if (auto type = n.find("type"); type != n.end() && *type == "Text")
                if (auto font = n.find("font"); font != n.end() && font->is_string()) fonts.emplace(font->get<std::string>(), file);
            for (const auto& [k, v] : n.items()) walk(v, file);
        } else if (n.is_array()) {
            for (const auto& v : n) walk(v, file);
        }
    };
    for (const char* dir : {"templates", "scenes"}) {
        if (!fs::exists(assets / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(assets / dir))
            if (e.is_regular_file() && e.path().extension() == ".json")
                walk(nlohmann::json::parse(Read(e.path()), nullptr, false), fs::relative(e.path(), assets).generic_string());
    }
    return fonts;
}

// Each table in the face of its language, and in every face a screen draws labels with: there a
// glyph may come from the CJK face, as the label falls back to it.
TEST(ReleaseTables, EveryGlyphIsInEveryFaceItCanBeDrawnIn) {
    FontLibrary fonts(FontLibrary::DefaultDirectory());
    Font* cjk = fonts.Get(FontLibrary::kCjk);
    ASSERT_NE(cjk, nullptr) << FontLibrary::kCjk;
    std::vector<std::pair<Font*, std::string>> screenFaces;
    for (const auto& [name, where] : FontsNamedByScreens()) {
        Font* f = fonts.Get(name);
        EXPECT_NE(f, nullptr) << "font \"" << name << "\", named by " << where << ", is not in " << fonts.directory();
        // A font that is not found fails the test but stays out of the list, so the glyph loop
        // below never meets a null face.
        if (f) screenFaces.push_back({f, where});
    }
    for (const Language& t : Release()) {
        const std::string lang(*Language::IdName(t.language));
        Font* own = fonts.Get(Localization::FontName(t.language));
        ASSERT_NE(own, nullptr) << Localization::FontName(t.language);
        for (const auto& w : t.dictionary) {
            for (std::uint32_t cp : Utf8::Decode(w.val)) {
                // A real line break is not drawn and needs no glyph. A backslash followed by n is
                // still two characters in the table, and both are checked like any others.
                if (cp == '\n') continue;
                EXPECT_TRUE(own->HasGlyph(cp)) << lang << " \"" << w.key << "\": U+" << std::hex << std::uppercase << cp
                                               << " is not in " << own->name();
                // A screen's face may lack the character as long as the CJK face has it. If the
                // screen's face is the CJK one there is nothing further to fall back to, so it
                // must have the glyph itself.
                for (const auto& [face, where] : screenFaces)
                    EXPECT_TRUE(face->HasGlyph(cp) || (face != cjk && cjk->HasGlyph(cp)))
                        << lang << " \"" << w.key << "\": U+" << std::hex << std::uppercase << cp << " is in neither "
                        << face->name() << " (named by " << where << ") nor its fallback " << cjk->name();
            }
        }
    }
}

}  // namespace
}  // namespace sky

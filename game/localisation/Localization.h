#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/localisation/Language.h"

namespace sky {

class Font;
class FontLibrary;
class KeyValueStore;

// The text tables and the current language: every player-facing text is looked up here by key.
class Localization {
public:
    using eLanguage = Language::eLanguage;

    static inline Localization* Instance = nullptr;
    static inline Font* general_font = nullptr;

    // store keeps "Lang" (may be nullptr: nothing is remembered).
    Localization(std::vector<Language> tables, KeyValueStore* store);
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // A scene's start: loads the release tables once per process (from the asset folder's Text/),
    // then this becomes Instance and picks the language.
    static void StartScene(KeyValueStore* store, const std::filesystem::path& textDir);
    // The same from the game's asset folder.
    static void StartScene(KeyValueStore* store);
    // Forgets the loaded tables, so the next scene loads them again.
    static void Unload();
    // Makes this Instance and picks the language, as each scene does at its start.
    void Start();

    // The text of key in the current language with fallback; "N/A" when there is none.
    static std::string Localize(const std::string& key);
    // The face for the current language: the CJK face for Korean, Chinese and Japanese.
    static Font* GetFont(FontLibrary& fonts);
    static std::string_view FontName(eLanguage id);
    static void ResetFont();

    eLanguage CurrentLanguageId() const { return currentLanguageId; }
    void CurrentLanguageId(eLanguage id) { SetLanguage(id); }
    void SetLanguage(eLanguage id);
    Language* GetLanguage(eLanguage id);
    // The next enabled table after the current one, wrapping past the last id.
    void ChangeNextLanguage();
    // A stored, enabled choice; otherwise the channel's language, or the device's among the enabled tables.
    void SetAutomatic();
    // The language a player without a stored choice starts in.
    eLanguage AutomaticLanguage();
    // The id for a device language name (SystemLanguage), or English for one without an id.
    static eLanguage FromSystemLanguage(std::string_view systemLanguage);

    eLanguage defaultLanguageId = eLanguage::English;
    Language* defaultLanguage = nullptr;
    eLanguage currentLanguageId = eLanguage::English;
    Language* currentLanguage = nullptr;
    std::vector<Language> languages;

private:
    bool Usable(eLanguage id);
    // The language for this run, not stored.
    void Apply(eLanguage id);

    KeyValueStore* store_;
    static std::unique_ptr<Localization> shared_;
};

}  // namespace sky

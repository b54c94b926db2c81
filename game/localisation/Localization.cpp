/*
 * Keeps the text tables, picks the language and answers text lookups. One shared object outlives
 * scenes: StartScene loads the tables the first time, then each call sets the store and runs
 * Start, which sets Instance and chooses the language. Localize and GetFont work through Instance.
 * currentLanguage and defaultLanguage point into languages, so that vector must not be resized
 * while they are in use.
 */
#include "game/localisation/Localization.h"

#include "core/Resources.h"
#include "core/SystemLanguage.h"
#include "game/localisation/LanguageToolManager.h"
#include "game/localisation/TextTableLoader.h"
#include "log/Log.h"
#include "render/FontLibrary.h"
#include "store/KeyValueStore.h"

namespace sky {

std::unique_ptr<Localization> Localization::shared_;

Localization::Localization(std::vector<Language> tables, KeyValueStore* store)
    : languages(std::move(tables)), store_(store) {}

Localization::~Localization() {
    // Another object may have become Instance since, and it must stay.
    if (Instance == this) Instance = nullptr;
}

void Localization::StartScene(KeyValueStore* store, const std::filesystem::path& textDir) {
    if (!shared_) {
        auto tables = TextTableLoader::LoadDirectory(textDir);
        if (!tables) log::Error("Localization: {}", tables.message());
        // A failed load still creates the object, with no tables, so lookups give "N/A" and
        // loading is not tried again until Unload.
        shared_ = std::make_unique<Localization>(tables ? std::move(*tables) : std::vector<Language>{}, store);
    }
    shared_->store_ = store;
    shared_->Start();
}

void Localization::StartScene(KeyValueStore* store) {
    const auto& root = Resources::root();
    StartScene(store, root.empty() ? TextTableLoader::DefaultDirectory() : root / "Text");
}

void Localization::Unload() {
    // The destructor clears Instance if it pointed here, so Localize answers "N/A" until the next
    // start.
    shared_.reset();
    ResetFont();
}

void Localization::Start() {
    Instance = this;
    SetAutomatic();
}

std::string Localization::Localize(const std::string& key) {
    Localization* l = Instance;
    if (!l) return "N/A";
    // With no table for the current language, the default one is asked directly.
    Language* table = l->currentLanguage ? l->currentLanguage : l->defaultLanguage;
    std::string w = table ? table->GetWord(key, l->defaultLanguage) : std::string();
    return w.empty() ? "N/A" : w;
}

std::string_view Localization::FontName(eLanguage id) {
    const int i = static_cast<int>(id);
    // Relies on the order of eLanguage, where 7 to 10 are Korean, the two Chinese ids and
    // Japanese.
    return i >= 7 && i <= 10 ? FontLibrary::kCjk : FontLibrary::kLatin;
}

Font* Localization::GetFont(FontLibrary& fonts) {
    // The face is cached across calls, so a language change shows only after ResetFont has cleared
    // it.
    if (!general_font) general_font = fonts.Get(FontName(Instance ? Instance->currentLanguageId : eLanguage::English));
    return general_font;
}

void Localization::ResetFont() { general_font = nullptr; }

Language* Localization::GetLanguage(eLanguage id) {
    for (Language& table : languages)
        if (table.language == id) return &table;
    return nullptr;
}

void Localization::Apply(eLanguage id) {
    // A scene may start in another language than the last one, so the cached face may be the wrong one.
    if (id != currentLanguageId) ResetFont();
    currentLanguageId = id;
    // Null when the language has no table; the id is kept all the same.
    currentLanguage = GetLanguage(id);
    if (currentLanguage) currentLanguage->Init();
}

void Localization::SetLanguage(eLanguage id) {
    Apply(id);
    // Writes the id under "Lang", where SetAutomatic finds it at the next start.
    if (store_) store_->SetInt("Lang", static_cast<int>(id));
}

void Localization::ChangeNextLanguage() {
    const int count = static_cast<int>(eLanguage::MAX);
    int id = static_cast<int>(currentLanguageId);
    // Tries up to 11 ids, the current one last: from 10 it goes on to 0, and if no other table is
    // usable it settles on 10 again.
    for (int step = 0; step < count; ++step) {
        id = (id + 1) % count;
        if (Usable(static_cast<eLanguage>(id))) {
            ResetFont();
            SetLanguage(static_cast<eLanguage>(id));
            return;
        }
    }
}

bool Localization::Usable(eLanguage id) {
    const Language* table = GetLanguage(id);
    return table && table->Enabled;
}

Localization::eLanguage Localization::FromSystemLanguage(std::string_view name) {
    // Device names that differ from the member names are translated first; the rest, such as
    // "French", match directly.
    if (name == "Chinese" || name == "ChineseSimplified") return eLanguage::SimplifiedChinese;
    if (name == "ChineseTraditional") return eLanguage::TraditionalChinese;
    if (name == "Portuguese") return eLanguage::Portugal;
    if (auto id = Language::IdFromName(name)) return *id;
    return eLanguage::English;
}

Localization::eLanguage Localization::AutomaticLanguage() {
    // The channel tool's choice takes precedence over the device and is returned without checking
    // that its table is usable.
    if (LanguageToolManager::isLoad)
        return LanguageToolManager::mLanguage == LanguageToolManager::LanguageTool::Chinese
                   ? eLanguage::SimplifiedChinese
                   : eLanguage::English;
    const eLanguage device = FromSystemLanguage(SystemLanguage::Get());
    return Usable(device) ? device : eLanguage::English;
}

void Localization::SetAutomatic() {
    eLanguage id = AutomaticLanguage();
    bool chosen = false;
    if (store_ && store_->Has("Lang")) {
        const auto stored = store_->GetInt("Lang", -1);
        // The range is checked before the cast. The -1 default, an id of 11 or more and a disabled
        // table all leave the automatic choice in force.
        if (stored >= 0 && stored < static_cast<int>(eLanguage::MAX) && Usable(static_cast<eLanguage>(stored))) {
            id = static_cast<eLanguage>(stored);
            chosen = true;
        }
    }
    // Only the player's own choice is stored: an automatic one follows the device at the next start.
    if (chosen) SetLanguage(id);
    else Apply(id);
    // Looked up on every start, so Localize has its fallback even when the chosen language has no
    // table.
    defaultLanguage = GetLanguage(defaultLanguageId);
    if (defaultLanguage) defaultLanguage->Init();
}

}  // namespace sky

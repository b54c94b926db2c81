/*
 * Gives the localisation tests small language tables and a private store, and puts the static
 * language state back when it is destroyed.
 */
#pragma once
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/SystemLanguage.h"
#include "game/localisation/LanguageToolManager.h"
#include "game/localisation/Localization.h"
#include "store/KeyValueStore.h"

namespace sky {

// Tables built in code, a store in memory and a fixed device language, restored afterwards.
struct LocalisationFixture {
    using L = Language::eLanguage;

    static Language Table(L id, std::initializer_list<std::pair<const char*, const char*>> words, bool enabled = true) {
        Language t;
        t.language = id;
        t.Enabled = enabled;
        for (const auto& [k, v] : words) t.dictionary.push_back({k, v});
        return t;
    }

    LocalisationFixture() : store(KeyValueStore::InMemory()) {}
    // The device override, channel state and font are static and outlive the fixture, so without
    // this a Chinese channel set by one test would decide the language of the next.
    ~LocalisationFixture() {
        SystemLanguage::Override({});
        LanguageToolManager::isLoad = false;
        LanguageToolManager::mLanguage = LanguageToolManager::LanguageTool::English;
        Localization::ResetFont();
    }

    std::unique_ptr<KeyValueStore> store;
};

}  // namespace sky

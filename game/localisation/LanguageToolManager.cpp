/*
 * Chooses Chinese or English from the device language and hands it to the scene's tool texts.
 * Create stores the choice in static state before ChangLanguge reads it; Localization later
 * consults isLoad and mLanguage too.
 */
#include "game/localisation/LanguageToolManager.h"

#include "core/Engine.h"
#include "core/SystemLanguage.h"
#include "game/localisation/LanguageTextMeshComponent.h"
#include "log/Log.h"

namespace sky {

LanguageToolManager::LanguageTool LanguageToolManager::FromSystemLanguage(std::string_view systemLanguage) {
    // Names must match exactly, including case; anything else yields English.
    const bool chinese =
        systemLanguage == "Chinese" || systemLanguage == "ChineseSimplified" || systemLanguage == "ChineseTraditional";
    return chinese ? LanguageTool::Chinese : LanguageTool::English;
}

std::string_view LanguageToolManager::Name(LanguageTool language) {
    return language == LanguageTool::Chinese ? "Chinese" : "English";
}

void LanguageToolManager::Create() {
    // Keeps the first choice, even if the device language changes while the process runs.
    if (isLoad) return;
    isLoad = true;
    mLanguage = FromSystemLanguage(SystemLanguage::Get());
    ChangLanguge();
}

void LanguageToolManager::ChangLanguge() {
    log::Debug("{}=======================", Name(mLanguage));
    for (auto* text : Engine::Instance().FindObjectsOfType<LanguageTextMeshComponent>(true)) text->ChangLanguage(mLanguage);
}

}  // namespace sky

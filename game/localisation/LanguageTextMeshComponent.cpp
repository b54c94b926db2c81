/*
 * Shows one of two fixed texts on the TextMesh of the same object. LanguageToolManager pushes its
 * language through ChangLanguage, and OnEnable pulls the current one, so a text enabled later is
 * right too.
 */
#include "game/localisation/LanguageTextMeshComponent.h"

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "render/scene/TextMesh.h"

namespace sky {

std::string LanguageTextMeshComponent::Shown(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no partner and is copied as it is. "A\nB*C", with the
        // backslash and n as two characters, becomes three lines.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i] == '*' ? '\n' : text[i];
        }
    }
    return out;
}

void LanguageTextMeshComponent::ChangLanguage(LanguageToolManager::LanguageTool language) {
    // Without a TextMesh on the object the call does nothing.
    if (auto* mesh = gameObject().GetComponent<TextMesh>())
        mesh->text = Shown(language == LanguageToolManager::LanguageTool::Chinese ? ChineseText : EnglishText);
}

void LanguageTextMeshComponent::OnEnable() { ChangLanguage(LanguageToolManager::mLanguage); }

void LanguageTextMeshComponent::RegisterType(TypeRegistry& types) {
    types.Add<LanguageTextMeshComponent>("LanguageTextMeshComponent")
        .Field("ChineseText", &LanguageTextMeshComponent::ChineseText)
        .Field("EnglishText", &LanguageTextMeshComponent::EnglishText);
}

}  // namespace sky

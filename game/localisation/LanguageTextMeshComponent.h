#pragma once
#include <string>

#include "core/Component.h"
#include "game/localisation/LanguageToolManager.h"

namespace sky {

class TypeRegistry;

// A fixed world text of the channel build in its two languages, shown on its object's TextMesh.
class LanguageTextMeshComponent : public Component {
public:
    std::string ChineseText;
    std::string EnglishText;

    // The text of that language, a backslash n or a "*" breaking the line.
    void ChangLanguage(LanguageToolManager::LanguageTool language);
    static std::string Shown(const std::string& text);

    void OnEnable() override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

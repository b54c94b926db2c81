#pragma once
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class Text;
class TypeRegistry;

// A key and the label that shows its text.
struct LocalizedData {
    std::string ID;
    Ref<Text> label;
};

// Writes the current language's texts into a screen's fixed labels when the screen starts.
class TextLocalizer : public Component {
public:
    // The options screen keeps its localizer to redo the labels after a language change.
    bool isOptions = false;
    std::vector<LocalizedData> LocalizableTexts;

    void Work();
    void OnStart() override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

/*
 * Puts the current language's texts and font on a screen's labels. The type registry fills the
 * entry list from JSON through ReadEntries; OnStart then gives the font to the child texts and has
 * Work translate the listed labels. Afterwards the component removes itself unless isOptions is
 * set, in which case Work can be called again.
 */
#include "game/localisation/TextLocalizer.h"

#include "core/Engine.h"
#include "core/FieldCodec.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/localisation/Localization.h"
#include "log/Log.h"
#include "ui/Text.h"

namespace sky {
namespace {

// Falls back to the English font while no Localization instance exists.
std::string CurrentFontName() {
    return std::string(Localization::FontName(Localization::Instance ? Localization::Instance->CurrentLanguageId()
                                                                     : Language::eLanguage::English));
}

// Returns an empty string on success and otherwise the first error found; entries read before the
// error stay in the list.
std::string ReadEntries(TextLocalizer& self, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) return "expected a list of {\"ID\", \"label\"} entries";
    self.LocalizableTexts.clear();
    self.LocalizableTexts.resize(v.size());  // sized first: the label paths resolve later, in place
    for (std::size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& e = v[i];
        const std::string where = "entry " + std::to_string(i);
        if (!e.is_object()) return where + ": expected an object";
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "ID" && it.key() != "label") return where + ": unknown key '" + it.key() + "'";
        if (!e.contains("label")) return where + ": has no 'label'";
        // The ID is optional: without one, Work leaves the label's text alone and sets only its
        // font.
        if (e.contains("ID")) {
            if (!e["ID"].is_string()) return where + ".ID: expected a text key";
            self.LocalizableTexts[i].ID = e["ID"].get<std::string>();
        }
        if (auto r = FieldCodec<Ref<Text>>::Read(e["label"], self.LocalizableTexts[i].label, ctx); !r)
            return where + ".label: " + r.error().message;
    }
    return {};
}

}  // namespace

void TextLocalizer::Work() {
    const std::string font = CurrentFontName();
    for (const LocalizedData& entry : LocalizableTexts) {
        Text* label = entry.label.get();
        if (!label) {
            log::Debug("MISSING OBJECT FOR {}", entry.ID);
            continue;
        }
        if (!entry.ID.empty()) label->text = Localization::Localize(entry.ID);
        label->font = font;
    }
}

void TextLocalizer::OnStart() {
    const std::string font = CurrentFontName();
    for (Text* t : gameObject().GetComponentsInChildren<Text>(true))
        if (t->font != font) t->font = font;
    Work();
    // Comes last because Work still reads this component's list.
    if (!isOptions) Engine::Instance().Destroy(this);
}

void TextLocalizer::RegisterType(TypeRegistry& types) {
    types.Add<TextLocalizer>("TextLocalizer")
        .Field("isOptions", &TextLocalizer::isOptions)
        .Custom("LocalizableTexts", &ReadEntries);
}

}  // namespace sky

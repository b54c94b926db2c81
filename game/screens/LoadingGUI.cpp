/*
 * Fills the loading text, then stops the control manager's input, drops its button listeners and
 * resets the buttons, so whoever needs presses later must subscribe again.
 */
#include "game/screens/LoadingGUI.h"

#include "core/TypeRegistry.h"
#include "game/helicopter/ControlManager.h"
#include "game/localisation/Localization.h"

namespace sky {

void LoadingGUI::Init() {
    if (Text* t = lbl_text.get()) t->text = Localization::Localize("loading");
    ControlManager::ControlManagerUpdateInput = false;
    ControlManager::OnButtonPressed.Clear();
    ControlManager::ResetButtons();
}

void LoadingGUI::RegisterType(TypeRegistry& types) {
    types.Add<LoadingGUI>("LoadingGUI").Field("lbl_text", &LoadingGUI::lbl_text);
}

}  // namespace sky

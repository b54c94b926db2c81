/*
 * Runs the popup that leads from the last win to the credits. Init stores the caller's callback,
 * and both the button and the InitOkButtons action end in OnOk. OnOk closes the popup, asks for
 * the credits, and runs the callback itself only if no credits screen came up.
 */
#include "game/screens/CongratPopupGUI.h"

#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/root/CGame.h"
#include "game/screens/PopupLayer.h"

namespace sky {

void CongratPopupGUI::OnCreate() {
    GUIPopup::OnCreate();
    Ref<CongratPopupGUI> self(this);
    if (Button* b = btn_ok.get())
        b->AddClickListener([self] {
            if (CongratPopupGUI* c = self.get()) c->OnOk();
        });
}

void CongratPopupGUI::Init(dClick onOk) {
    _onOk = std::move(onOk);
    if (Text* t = lbl_ok.get()) t->text = Localization::Localize("OK");
    InitOkButtons({}, [this] { OnOk(); });
}

void CongratPopupGUI::OnOk() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
    auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get());
    // Without a popup layer the popup stays open and the callback is not run.
    if (!popups) return;
    dClick onOk = _onOk;  // closing drops this popup
    popups->CloseCongratPopupGUI();
    popups->ShowCreditsGUI(true);
    // Until there are closing credits to lead on from, the way the player chose goes on at once.
    if (!popups->creditsGUI && onOk) onOk();
}

void CongratPopupGUI::RegisterType(TypeRegistry& types) {
    types.Add<CongratPopupGUI>("CongratPopupGUI")
        .Field("btn_ok", &CongratPopupGUI::btn_ok)
        .Field("lbl_ok", &CongratPopupGUI::lbl_ok);
}

}  // namespace sky

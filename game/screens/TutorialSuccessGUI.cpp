/*
 * Wires the buttons of the tutorial's end popup to level changes. Going to the menu or restarting
 * clears the mission checkpoints, closes the popup, saves the profile and then asks the root for
 * the level. The mission select flag in User is how the menu choice outlives this popup.
 */
#include "game/screens/TutorialSuccessGUI.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/root/CGame.h"
#include "game/screens/PopupLayer.h"

namespace sky {

namespace {

void ChangeLevel(eApplicationLevel level) {
    if (CGame* root = CGame::Instance.get()) root->ChangeApplicationLevel(level);
}

}  // namespace

void TutorialSuccessGUI::OnCreate() {
    GUIPopup::OnCreate();
    Ref<TutorialSuccessGUI> self(this);
    // The listener copies self, because bind's own reference to it ends with OnCreate. It resolves
    // the Ref again at click time and does nothing if that gives null.
    auto bind = [&self](const Ref<Button>& button, void (TutorialSuccessGUI::*action)()) {
        if (Button* b = button.get())
            b->AddClickListener([self, action] {
                if (TutorialSuccessGUI* s = self.get()) (s->*action)();
            });
    };
    bind(btn_next, &TutorialSuccessGUI::OnNext);
    bind(btn_menu, &TutorialSuccessGUI::OnMenu);
    bind(btn_restart, &TutorialSuccessGUI::OnRestart);
}

void TutorialSuccessGUI::Init(const Result& result) {
    _result = result;
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIMissionCompleted();
    InitOkButtons({}, [this] { OnNext(); });
    if (Text* t = next.get()) t->text = Localization::Localize("CONTINUE");
}

void TutorialSuccessGUI::OnNext() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
    ChangeLevel(eApplicationLevel::menu);
    User::ShowMissionSelect = true;
}

// Restores normal speed even when there is no popup layer, since the cast of a null pointer just
// gives null. OnMenu and OnRestart touch no member after this call, so they don't depend on the
// popup outliving it.
void TutorialSuccessGUI::Close() {
    if (auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get())) popups->CloseTutorialSuccessGUI();
    Time::SetTimeScale(1.0f);
}

void TutorialSuccessGUI::OnMenu() {
    AdShow::AdHome();
    User::ShowMissionSelect = true;
    MissionCheckpoints::Clear();
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
    Close();
    User::Save();
    ChangeLevel(eApplicationLevel::menu);
}

void TutorialSuccessGUI::OnRestart() {
    MissionCheckpoints::Clear();
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
    Close();
    User::Save();
    // Restarting reloads the active scene, which relies on the level enum and the scene indices
    // using the same numbers.
    ChangeLevel(static_cast<eApplicationLevel>(Engine::Instance().activeSceneIndex()));
}

void TutorialSuccessGUI::RegisterType(TypeRegistry& types) {
    types.Add<TutorialSuccessGUI>("TutorialSuccessGUI")
        .Field("btn_next", &TutorialSuccessGUI::btn_next)
        .Field("btn_menu", &TutorialSuccessGUI::btn_menu)
        .Field("btn_restart", &TutorialSuccessGUI::btn_restart)
        .Field("next", &TutorialSuccessGUI::next);
}

}  // namespace sky

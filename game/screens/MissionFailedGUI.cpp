/*
 * Runs the screen of a lost mission: Init shows the cause and stops game time, and each button
 * leads to a way out that starts time again. Restart and menu drop the checkpoint, save the
 * profile and change the level, while the checkpoint and continue buttons act on the running scene
 * and load nothing. All of these ways pass through Close, which restores the time scale, so a new
 * exit has to do the same or the game stays frozen.
 */
#include "game/screens/MissionFailedGUI.h"

#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/mission/SaveableObject.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/root/CGame.h"
#include "game/screens/DogtagRow.h"
#include "game/screens/PopupLayer.h"
#include "store/KeyValueStore.h"
#include "ui/FormatText.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace sky {

namespace {

// Null when there is no popup layer or it is of another type, so callers check the result.
PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }

void Tap() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
}

// Compares a scene index with an eApplicationLevel value, which works because the two share one
// numbering; Restart relies on the same match.
bool InTutorialScene() { return Engine::Instance().activeSceneIndex() == static_cast<int>(eApplicationLevel::tutorial); }

void ChangeLevel(eApplicationLevel level) {
    if (CGame* root = CGame::Instance.get()) root->ChangeApplicationLevel(level);
}

}  // namespace

void MissionFailedGUI::OnCreate() {
    GUIPopup::OnCreate();
    Ref<MissionFailedGUI> self(this);
    // Each button gets a member function to call. The Ref is resolved at click time, and a click
    // that finds no screen is dropped; unbound buttons are skipped.
    auto bind = [&self](const Ref<Button>& button, void (MissionFailedGUI::*action)()) {
        if (Button* b = button.get())
            b->AddClickListener([self, action] {
                if (MissionFailedGUI* s = self.get()) (s->*action)();
            });
    };
    bind(btn_restart, &MissionFailedGUI::OnRestart);
    bind(btn_menu, &MissionFailedGUI::OnMenu);
    bind(btn_checkpoint, &MissionFailedGUI::OnLastCheckPoint);
    bind(btn_continue, &MissionFailedGUI::ContinueGame);
}

void MissionFailedGUI::Init(const Result& result) {
    // Offered only with a saved state and outside the tutorial. This must be settled before
    // ArrangeButtons, which measures the buttons that are active.
    if (Button* b = btn_checkpoint.get())
        b->gameObject().SetActive(SaveableObject::Saved() && result.mission.AppLevel != eApplicationLevel::tutorial);
    ArrangeButtons();
    if (PopupLayer* popups = Popups(); popups && popups->IsTutorialOpen()) popups->CloseTutorialGUI();

    _result = result;
    InitOkButtons({}, [this] { OnMenu(); });
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIMissionFailed();
    // Backing out of this screen counts as choosing the menu.
    InitOkButtons({btn_restart, btn_menu}, [this] { OnMenu(); });

    if (Text* t = lbl_deathType.get())
        t->text = Localization::Localize("MISSION_FAILED_" + std::string(DeathTypeName(_result.deathType)));
    // Refers to the stored copy, not to the caller's result.
    const Mission& m = _result.mission;
    if (Text* t = MissionTitle.get())
        t->text = FormatText(Localization::Localize("MISSION_TITLE"), {static_cast<long long>(m.Level)}) + ": " +
                  Localization::Localize("MISSION_name_" + std::to_string(m.Level));

    if (GameManager* gm = GameManager::Current()) gm->ShowInterstitial(false);
    DogtagRow::Show(dogtags.get(), User::GetFoundDogtags(m.Level));
    // The wreck stands still behind the question of what next.
    Time::SetTimeScale(0.0f);
}

// Lays the active buttons side by side, centred on their anchor. Three buttons 200 wide with a gap
// of 28 take 656, so the row starts at -328 and, with pivots at 0.5, they land at -228, 0 and 228.
// Hiding one and calling this again closes the hole.
void MissionFailedGUI::ArrangeButtons() {
    std::vector<RectTransform*> shown;
    float width = 0.0f;
    for (const Ref<Button>* b : {&btn_menu, &btn_restart, &btn_continue, &btn_checkpoint}) {
        Button* button = b->get();
        // Looks at the button's own active flag, so the row can be arranged even while a parent is
        // inactive.
        if (!button || !button->gameObject().activeSelf()) continue;
        if (auto* rect = button->gameObject().GetComponent<RectTransform>()) {
            shown.push_back(rect);
            width += rect->sizeDelta.x;
        }
    }
    if (Button* restart = btn_restart.get()) {
        const Button* checkpoint = btn_checkpoint.get();
        // An unbound checkpoint button counts as hidden, which makes restart the main action.
        const bool main = !checkpoint || !checkpoint->gameObject().activeSelf();
        if (auto* image = restart->gameObject().GetComponent<Image>()) image->color = main ? primaryColor : secondaryColor;
    }
    // Nothing to place, and the unsigned size() - 1 below would wrap around on an empty list.
    if (shown.empty()) return;
    float x = -(width + buttonGap * static_cast<float>(shown.size() - 1)) * 0.5f;
    for (RectTransform* rect : shown) {
        // The anchored position is that of the pivot, so the pivot's share of the width is added
        // to the left edge.
        rect->anchoredPosition.x = x + rect->sizeDelta.x * rect->pivot.x;
        x += rect->sizeDelta.x + buttonGap;
    }
}

void MissionFailedGUI::Close() {
    // Time is restored before the popup layer is asked for, so the game runs on even if there is
    // none.
    Time::SetTimeScale(1.0f);
    if (PopupLayer* popups = Popups()) popups->CloseMissionFailedGUI();
}

void MissionFailedGUI::OnRestart() {
    Tap();
    // Without a checkpoint there is no progress to lose and the restart happens at once; with one
    // the player has to confirm, since Restart clears it.
    if (!MissionCheckpoints::HasSavedOnCheckpoint) {
        Restart();
        return;
    }
    AdShow::AdCom();
    PopupLayer* popups = Popups();
    if (!popups) return;
    Ref<MissionFailedGUI> self(this);
    popups->ShowDialogGUI(
        Localization::Localize("RESTART_TITLE"), Localization::Localize("RESTART_DESC_CP"), [] { AdShow::AdLost(); },
        [self] {
            if (MissionFailedGUI* s = self.get()) s->Restart();
        },
        Localization::Localize("back"), Localization::Localize("restart"), 0);
}

void MissionFailedGUI::Restart() {
    // Cleared before the scene loads again, so that the new attempt does not find the old
    // checkpoint.
    MissionCheckpoints::Clear();
    Close();
    User::Save();
    // Loads the active scene again. After Close nothing here touches this object's members, which
    // keeps the steps valid even if closing destroys it.
    ChangeLevel(static_cast<eApplicationLevel>(Engine::Instance().activeSceneIndex()));
}

void MissionFailedGUI::OnMenu() {
    AdShow::AdHome();
    const KeyValueStore* store = User::Store();
    // False only when leaving the tutorial scene before TUTORIAL_PLAYED is 1; a missing store
    // counts as not played. From any other scene it is true.
    User::ShowMissionSelect = !(InTutorialScene() && (!store || store->GetInt("TUTORIAL_PLAYED", 0) != 1));
    MissionCheckpoints::Clear();
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
    Close();
    User::Save();
    ChangeLevel(eApplicationLevel::menu);
}

void MissionFailedGUI::OnLastCheckPoint() {
    Tap();
    // The checkpoint is loaded while time still stands still; objects are reset after that, and
    // only then does Close let the mission run.
    if (GameManager* gm = GameManager::Current()) MissionCheckpoints::LoadCheckpoint(*gm);
    MissionCheckpoints::ResetObjects();
    Close();
}

// Unlike a restart, this keeps the checkpoint and the scene.
void MissionFailedGUI::ContinueGame() {
    Tap();
    if (GameManager* gm = GameManager::Current()) MissionCheckpoints::ContinueGame(*gm);
    Close();
}

// The gap and the two colours are registered too, so a template can override the defaults in the
// header. The result is not, as Init supplies it.
void MissionFailedGUI::RegisterType(TypeRegistry& types) {
    types.Add<MissionFailedGUI>("MissionFailedGUI")
        .Field("btn_restart", &MissionFailedGUI::btn_restart)
        .Field("btn_menu", &MissionFailedGUI::btn_menu)
        .Field("btn_checkpoint", &MissionFailedGUI::btn_checkpoint)
        .Field("btn_continue", &MissionFailedGUI::btn_continue)
        .Field("lbl_deathType", &MissionFailedGUI::lbl_deathType)
        .Field("MissionTitle", &MissionFailedGUI::MissionTitle)
        .Field("dogtags", &MissionFailedGUI::dogtags)
        .Field("buttonGap", &MissionFailedGUI::buttonGap)
        .Field("primaryColor", &MissionFailedGUI::primaryColor)
        .Field("secondaryColor", &MissionFailedGUI::secondaryColor);
}

}  // namespace sky

/*
 * Holds the game still while the pause screen is open and offers resume, restart, menu and the two
 * sound switches. Time is frozen from OnFrame, not from Init, and the resumed flag tells OnFrame
 * to stop doing so. Each way out therefore sets the flag before it restores the time scale. The
 * switches flip flags in the user profile, redraw themselves from those flags and save.
 */
#include "game/screens/PauseGUI.h"

#include <charconv>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/mission/SaveableObject.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/screens/MissionDetailsGUI.h"
#include "game/screens/PopupLayer.h"
#include "store/KeyValueStore.h"
#include "ui/FormatText.h"
#include "ui/RectTransform.h"

namespace sky {

namespace {

bool InTutorialScene() { return Engine::Instance().activeSceneIndex() == static_cast<int>(eApplicationLevel::tutorial); }

// A sprite is drawn untinted in white; the colour is used only when no sprite name is set. This
// lets a template choose between pictures and plain coloured shapes.
void Paint(Image* image, const std::string& sprite, const Color& color) {
    if (!image) return;
    image->sprite = sprite;
    image->color = sprite.empty() ? color : Color(1.0f);
}

void Tap() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
}

void Back() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
}

// Only asks the popup layer to close the screen; the time scale is left to the caller.
void ClosePause() {
    if (auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get())) popups->ClosePauseGUI();
}

void ChangeLevel(eApplicationLevel level) {
    if (CGame* root = CGame::Instance.get()) root->ChangeApplicationLevel(level);
}

}  // namespace

void PauseGUI::OnCreate() {
    GUIPopup::OnCreate();
    Ref<PauseGUI> self(this);
    // One binder for all buttons: it skips unbound ones and resolves the screen anew at each
    // click.
    auto bind = [&self](const Ref<Button>& button, void (PauseGUI::*action)()) {
        if (Button* b = button.get())
            b->AddClickListener([self, action] {
                if (PauseGUI* p = self.get()) (p->*action)();
            });
    };
    bind(btn_resume, &PauseGUI::OnResume);
    bind(btn_restart, &PauseGUI::OnRestart);
    bind(btn_menu, &PauseGUI::OnMenu);
    bind(btn_music, &PauseGUI::OnMusic);
    bind(btn_sound, &PauseGUI::OnSound);
}

void PauseGUI::Init() {
    InitOkButtons({btn_resume, btn_restart, btn_menu}, [this] { OnResume(); });
    TakeFocus();
    DrawSwitches();

    const GameManager* gm = GameManager::Current();
    // Null when no game manager is running; the texts and tags below then fall back to empty or
    // zero.
    const Mission* m = gm ? &gm->mission : nullptr;
    auto write = [](const Ref<Text>& label, const std::string& text) {
        if (Text* t = label.get()) t->text = text;
    };
    // Worded as the briefing words the same mission, so the two screens agree.
    if (InTutorialScene() || (m && m->Level == 2)) write(MissionTitle, Localization::Localize("TUTORIAL"));
    else if (m) write(MissionTitle, FormatText(Localization::Localize("MISSION_TITLE"), {static_cast<long long>(m->Level)}));
    write(MissionDescr, m ? Localization::Localize("MISSION_" + std::to_string(m->Level)) : std::string());
    write(MissionType, m ? Mission::ModeName(m->Mode) : std::string());

    if (GameObject* tags = dogtags.get()) {
        const int found = m ? User::GetFoundDogtags(m->Level) : 0;
        // A tag's number is its object name. With two found, children "1" and "2" are shown while
        // "0" and "3" are hidden.
        for (GameObject* tag : tags->children()) {
            // Only the numbered children are tags; anything else under the row is left alone.
            const std::string& name = tag->name();
            int index = 0;
            const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
            // The whole name has to be a number: "2" passes, while "2b" stops early and "frame" or
            // an empty name fails to parse.
            if (ec != std::errc() || end != name.data() + name.size()) continue;
            tag->SetActive(index >= 1 && index <= found);
        }
    }
}

void PauseGUI::OnFrame() {
    GUIPopup::OnFrame();
    // Repeated each frame, so time started by other code is stopped again while the pause lasts.
    // Without the resumed check, a frame between the resume and the removal of this screen would
    // freeze the game for good.
    if (!resumed && Time::timeScale() > 0.0f) Time::SetTimeScale(0.0f);
}

void PauseGUI::OnResume() {
    resumed = true;
    Tap();
    // No tutorial controller picks its own speed yet, so the tutorial runs on at normal speed too.
    Time::SetTimeScale(1.0f);
    ClosePause();
}

// Restarts at once, with no question asked. The flag is set before the time scale is restored, as
// OnFrame requires.
void PauseGUI::OnRestart() {
    Back();
    if (GameManager* gm = GameManager::Current()) gm->ShowInterstitial(false);
    resumed = true;
    SaveableObject::Init();
    ClosePause();
    Time::SetTimeScale(1.0f);
    User::gamestartend = true;
    // Reloads the active scene, relying on scene indices and eApplicationLevel values being the
    // same numbers.
    ChangeLevel(static_cast<eApplicationLevel>(Engine::Instance().activeSceneIndex()));
}

void PauseGUI::OnMenu() {
    AdShow::AdHome();
    User::gamestartend = true;
    const KeyValueStore* store = User::Store();
    // The mission map is held back only for a player who leaves the tutorial scene without having
    // TUTORIAL_PLAYED at 1; a missing store counts as not played.
    User::ShowMissionSelect = !(InTutorialScene() && (!store || store->GetInt("TUTORIAL_PLAYED", 0) != 1));
    SaveableObject::Init();
    Back();
    resumed = true;
    ClosePause();
    Time::SetTimeScale(1.0f);
    // Saved before the level change is requested.
    User::Save();
    ChangeLevel(eApplicationLevel::menu);
}

void PauseGUI::OnMusic() {
    Tap();
    // Flipped before PlayBGM is called, so that whatever it reads is the new setting.
    User::IsMusicEnabled = !User::IsMusicEnabled;
    // The switch has to ask for the track that belongs to the scene it is used in, and the scene
    // is told by its name.
    const bool menu = Engine::Instance().activeSceneName() == "Menu";
    AudioManager::Instance().PlayBGM(menu ? AudioManager::kMusicMenu : AudioManager::kMusicIngame, false);
    DrawSwitches();
    User::Save();
}

void PauseGUI::OnSound() {
    // Comes before the flip, so switching the sound off still requests its tap under the old
    // setting.
    Tap();
    User::IsSoundEnabled = !User::IsSoundEnabled;
    DrawSwitches();
    // The mission's music is refreshed after the flag has changed; outside a mission there is no
    // manager and nothing to refresh.
    if (GameManager* gm = GameManager::Current()) gm->RefreshMusic();
    User::Save();
}

// Draws one switch from its state, with any image or the knob allowed to be missing. On gives a
// yellow ledOn and a grey ledOff; off gives a grey ledOn and a red ledOff, so just one of the two
// is lit.
void PauseGUI::DrawSwitch(bool on, Image* button, Image* ledOn, Image* ledOff) const {
    // A drawn switch moves its knob to the lit side.
    if (button)
        if (GameObject* knob = button->gameObject().Find("Knob"))
            if (auto* r = knob->GetComponent<RectTransform>()) r->anchoredPosition.x = on ? 28.0f : -28.0f;
    if (on) Paint(button, SwitchOn, SwitchOnColor);
    else Paint(button, SwitchOff, SwitchOffColor);
    if (on) Paint(ledOn, ledYellow, ledYellowColor);
    else Paint(ledOn, ledGray, ledGrayColor);
    if (on) Paint(ledOff, ledGray, ledGrayColor);
    else Paint(ledOff, ledRed, ledRedColor);
}

// Redraws both switches from the profile flags whichever one changed, so the picture cannot drift
// from the setting.
void PauseGUI::DrawSwitches() const {
    DrawSwitch(User::IsSoundEnabled, SoundsButton.get(), Soundsledon.get(), Soundsledoff.get());
    DrawSwitch(User::IsMusicEnabled, MusicButton.get(), Musicledon.get(), Musicledoff.get());
}

// Sprite names and colours are registered side by side because Paint picks between them. The
// resumed flag is runtime state and is left out.
void PauseGUI::RegisterType(TypeRegistry& types) {
    types.Add<PauseGUI>("PauseGUI")
        .Field("btn_resume", &PauseGUI::btn_resume)
        .Field("btn_restart", &PauseGUI::btn_restart)
        .Field("btn_menu", &PauseGUI::btn_menu)
        .Field("btn_music", &PauseGUI::btn_music)
        .Field("btn_sound", &PauseGUI::btn_sound)
        .Field("MissionTitle", &PauseGUI::MissionTitle)
        .Field("MissionDescr", &PauseGUI::MissionDescr)
        .Field("MissionType", &PauseGUI::MissionType)
        .Field("SoundsButton", &PauseGUI::SoundsButton)
        .Field("Soundsledon", &PauseGUI::Soundsledon)
        .Field("Soundsledoff", &PauseGUI::Soundsledoff)
        .Field("MusicButton", &PauseGUI::MusicButton)
        .Field("Musicledon", &PauseGUI::Musicledon)
        .Field("Musicledoff", &PauseGUI::Musicledoff)
        .Field("SwitchOn", &PauseGUI::SwitchOn)
        .Field("SwitchOff", &PauseGUI::SwitchOff)
        .Field("ledYellow", &PauseGUI::ledYellow)
        .Field("ledRed", &PauseGUI::ledRed)
        .Field("ledGray", &PauseGUI::ledGray)
        .Field("SwitchOnColor", &PauseGUI::SwitchOnColor)
        .Field("SwitchOffColor", &PauseGUI::SwitchOffColor)
        .Field("ledYellowColor", &PauseGUI::ledYellowColor)
        .Field("ledRedColor", &PauseGUI::ledRedColor)
        .Field("ledGrayColor", &PauseGUI::ledGrayColor)
        .Field("dogtags", &PauseGUI::dogtags);
}

}  // namespace sky

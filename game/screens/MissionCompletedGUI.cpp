/*
 * Shows the result of a finished mission, pays its coins and leads on to the next mission, a
 * restart or the menu. Init takes the Result, fills the panels and stops game time; OnFrame then
 * counts the reward up and alternates two unlocks on unscaled time. Menu and restart first pass
 * through Ask, which can hold them back with the notification popup. Level changes are handed to
 * OpenCompletedGUI, which may put the congratulation popup in front of them.
 */
#include "game/screens/MissionCompletedGUI.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/SelectMissionItemGUI.h"

#include <cmath>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/DogtagRow.h"
#include "game/screens/PopupLayer.h"
#include "log/Log.h"
#include "ui/FormatText.h"

namespace sky {

namespace {

PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

// Cuts to whole seconds and treats a negative time as 0: 125.9 becomes 125, which goes into the
// localised format as 2 and 5.
std::string MinutesSeconds(const char* key, float seconds) {
    const long long s = seconds > 0.0f ? static_cast<long long>(seconds) : 0;
    return FormatText(Localization::Localize(key), {s / 60, s % 60});
}

void ChangeLevel(eApplicationLevel level) {
    if (CGame* root = CGame::Instance.get()) root->ChangeApplicationLevel(level);
}

// Casts the active scene's index straight to a level, so the enum's values must follow the order
// of the scenes.
eApplicationLevel ThisScene() { return static_cast<eApplicationLevel>(Engine::Instance().activeSceneIndex()); }

}  // namespace

// Coins counted per second, stepped so that a large reward does not take far longer: 500 at 400 a
// second and 5000 at 4000 both take 1.25 s, 50000 at 20000 takes 2.5 s.
float MissionCompletedGUI::CountRate(float target) {
    if (target < 1000.0f) return 400.0f;
    if (target < 10000.0f) return 4000.0f;
    return 20000.0f;
}

void MissionCompletedGUI::OnCreate() {
    GUIPopup::OnCreate();
    Ref<MissionCompletedGUI> self(this);
    auto bind = [&self](const Ref<Button>& button, void (MissionCompletedGUI::*action)()) {
        if (Button* b = button.get())
            b->AddClickListener([self, action] {
                if (MissionCompletedGUI* s = self.get()) (s->*action)();
            });
    };
    bind(btn_next, &MissionCompletedGUI::OnNext);
    bind(btn_restart, &MissionCompletedGUI::OnRestart);
    bind(btn_menu, &MissionCompletedGUI::OnMenu);
}

// Can run again on the same screen: the unlock lists, timer, index and coin counter start over
// each time, while paid_ keeps its value.
void MissionCompletedGUI::Init(const Result& result) {
    _result = result;
    const Mission& m = _result.mission;
    Write(rewardCaption, Localization::Localize(_result.completedBefore ? "REPLAY_REWARD" : "REWARD"));
    Write(MissionTitle, FormatText(Localization::Localize("MISSION_TITLE"), {static_cast<long long>(m.Level)}) + ": " +
                            Localization::Localize("MISSION_name_" + std::to_string(m.Level)));

    // The first star always shows; bit 2 lights the second and bit 4 the third, so a value of 4
    // shows the first and third only.
    const int bits = User::CurrentMissionrewards;
    for (std::size_t i = 0; i < stars.size(); ++i)
        Show(stars[i], i == 0 || (i == 1 && (bits & 2)) || (i == 2 && (bits & 4)));
    const GameManager* gm = GameManager::Current();
    // The comparison is strict: finishing in exactly the limit does not earn the mark.
    Show(TimeLimit, m.TimeLimit > _result.ElapsedTime);
    Show(NoDeath, !gm || gm->continues == 0);
    Show(Completed, true);
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIMissionCompleted();

    // Filled again for each opening, so a second one lists each item once.
    UnlockedSprite.clear();
    UnLockedText.clear();
    timer = 0.0f;
    index = 0;
    const HelicopterInfo* h = GameSettings::GetHelicopterInfoByUnlockLevel(m.Level);
    const WeaponInfo* w = GameSettings::GetWeaponInfoByUnlockLevel(m.Level);
    // A type outside the list gives an empty name instead of no entry, so both unlock lists keep
    // the same length and ShowUnlock can use one index for both.
    auto sprite = [](const std::vector<std::string>& sprites, int type) {
        return type >= 0 && type < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(type)] : std::string();
    };
    if (h) {
        UnLockedText.push_back(Localization::Localize(h->Name));
        UnlockedSprite.push_back(sprite(Helicopters, static_cast<int>(h->Type)));
    }
    if (w) {
        UnLockedText.push_back(Localization::Localize(w->Name()));
        UnlockedSprite.push_back(sprite(Weapons, static_cast<int>(w->Type)));
    }
    const bool unlockShown = (h || w) && !_result.completedBefore;
    Show(UnlockPanel, unlockShown);
    Show(WalletPanel, !unlockShown);
    if (h || w) ShowUnlock(index);
    User::IsJustLevelUp = h || w;

    coins = 0.0f;
    Write(reward, "0");
    targetCoins = 2.0f * _result.coins;
    // The flag lets the coins be registered once per screen, however often Init runs.
    if (!paid_) {
        paid_ = true;
        User::RegisterCoin(static_cast<int>(_result.coins));
    }
    Write(wallet, std::to_string(User::coins));

    if (Button* next = btn_next.get()) next->gameObject().SetActive(true);
    InitOkButtons({}, [this] { OnMenu(); });

    Write(time, MinutesSeconds("CURRENT_TIME_FORMAT", _result.ElapsedTime));
    Write(bestTime, MinutesSeconds("BEST_TIME_FORMAT", _result.BestTime));
    Write(targetTime, MinutesSeconds("TARGET_TIME_FORMAT", m.TimeLimit));

    if (GameManager* g = GameManager::Current()) g->ShowInterstitial(false);
    DogtagRow::Show(dogtags.get(), User::GetFoundDogtags(m.Level));
    // The mission stands still behind its result.
    Time::SetTimeScale(0.0f);
}

void MissionCompletedGUI::ShowUnlock(int entry) {
    if (entry < 0 || entry >= static_cast<int>(UnLockedText.size())) return;
    if (Image* image = UnlockImage.get()) image->sprite = UnlockedSprite[static_cast<std::size_t>(entry)];
    Write(UnlockName, UnLockedText[static_cast<std::size_t>(entry)]);
}

void MissionCompletedGUI::OnFrame() {
    GUIPopup::OnFrame();
    // Init set the time scale to 0, so scaled time would stand still and neither the unlocks nor
    // the coin count would move.
    const float dt = Time::unscaledDeltaTime();
    if (UnlockedSprite.size() > 1) {
        timer += dt;
        if (timer >= 1.0f) {
            timer = 0.0f;
            // Flips between 0 and 1, which is enough because Init adds at most two entries, one
            // helicopter and one weapon.
            index = std::abs(index - 1);
            ShowUnlock(index);
        }
    }
    if (coins != targetCoins) {
        // The min lands exactly on the target, which ends the count: for 300 coins at 400 a second
        // and frames of 0.02 s, 37 frames give 296 and the next gives 300 instead of 304.
        coins = std::min(coins + CountRate(targetCoins) * dt, targetCoins);
        Write(reward, std::to_string(static_cast<long long>(coins)));
    }
}

// Runs action at once, except after mission 36 when all missions are complete and the popup has
// not been shown yet: then this screen is closed and the popup is given action. For that reason
// action must not rely on this screen, and the callers' lambdas capture plain values. The flag is
// set before the popup opens, so a later call goes straight to action.
void MissionCompletedGUI::OpenCompletedGUI(const dClick& action) {
    if (User::IsAllMissionCompleted() && _result.mission.Level == 36 && !User::GetCongratPopup()) {
        User::SetGetCongratPopup(true);
        if (PopupLayer* popups = Popups()) {
            popups->CloseMissionCompletedGUI();
            popups->ShowCongratPopupGUI(action);
        }
        return;
    }
    if (action) action();
}

void MissionCompletedGUI::OnNext() {
    User::watchingvideo = false;
    MissionCheckpoints::Clear();
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
    const int nextLevel = _result.mission.Level + 1;
    const Mission* next = GameSettings::GetMission(nextLevel);
    // The number is compared as well, so an answer for some other level also counts as no next
    // mission.
    if (!next || next->Level != nextLevel) {
        log::Info("no more missions");
        return;
    }
    if (!User::IsMissionUnlocked(next->Level)) {
        log::Info("not locked");
        return;
    }
    const eApplicationLevel scene = next->AppLevel;
    // Loading a mission this build has no level for would end the program: say so, as the map does.
    const bool built = SelectMissionItemGUI::InThisBuild(*next);
    // Copied out of the mission, like scene and built, because the lambda may run after this
    // screen is closed.
    const int level = next->Level;
    OpenCompletedGUI([scene, built, level] {
        if (built) {
            ChangeLevel(scene);
            return;
        }
        log::Info("mission {} is not in this build", level);
        if (PopupLayer* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get()))
            popups->ShowDialogGUI(Localization::Localize("COMING_SOON_TITLE"), Localization::Localize("COMING_SOON_DESCRIPTION"),
                                  [] {}, {}, Localization::Localize("OK"), "", static_cast<int>(DialogGUI::eDialogType::Locked));
    });
}

void MissionCompletedGUI::OnRestart() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
    User::watchingvideo = false;
    Ask(false);
}

void MissionCompletedGUI::OnMenu() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUIBack();
    User::watchingvideo = false;
    Ask(true);
}

// Common gate for menu and restart: with no lives left and askedForNotification set, the
// notification popup opens and neither action runs.
void MissionCompletedGUI::Ask(bool menu) {
    if (User::askedForNotification && User::Lifes() <= 0) {
        if (PopupLayer* popups = Popups()) popups->ShowNotificationGUI();
        return;
    }
    if (menu) MenuAction();
    else RestartAction();
}

void MissionCompletedGUI::MenuAction() {
    AdShow::AdHome();
    User::ShowMissionSelect = true;
    MissionCheckpoints::Clear();
    OpenCompletedGUI([] { ChangeLevel(eApplicationLevel::menu); });
}

// The checkpoints are cleared and the profile saved before the reload is asked for, so the scene
// does not start again with checkpoints from this run.
void MissionCompletedGUI::RestartAction() {
    MissionCheckpoints::Clear();
    if (PopupLayer* popups = Popups()) popups->CloseMissionFailedGUI();
    User::Save();
    const eApplicationLevel scene = ThisScene();
    ChangeLevel(scene);
    MissionCheckpoints::Clear();
    // The reload is asked for again here; the root drops it while the first is under way.
    OpenCompletedGUI([scene] { ChangeLevel(scene); });
}

// Running state such as coins, timer and index is left out, since Init sets it at each opening.
void MissionCompletedGUI::RegisterType(TypeRegistry& types) {
    types.Add<MissionCompletedGUI>("MissionCompletedGUI")
        .Field("btn_next", &MissionCompletedGUI::btn_next)
        .Field("btn_restart", &MissionCompletedGUI::btn_restart)
        .Field("btn_menu", &MissionCompletedGUI::btn_menu)
        .Field("stars", &MissionCompletedGUI::stars)
        .Field("TimeLimit", &MissionCompletedGUI::TimeLimit)
        .Field("NoDeath", &MissionCompletedGUI::NoDeath)
        .Field("Completed", &MissionCompletedGUI::Completed)
        .Field("reward", &MissionCompletedGUI::reward)
        .Field("time", &MissionCompletedGUI::time)
        .Field("bestTime", &MissionCompletedGUI::bestTime)
        .Field("targetTime", &MissionCompletedGUI::targetTime)
        .Field("rewardCaption", &MissionCompletedGUI::rewardCaption)
        .Field("MissionTitle", &MissionCompletedGUI::MissionTitle)
        .Field("UnlockPanel", &MissionCompletedGUI::UnlockPanel)
        .Field("UnlockImage", &MissionCompletedGUI::UnlockImage)
        .Field("UnlockName", &MissionCompletedGUI::UnlockName)
        .Field("WalletPanel", &MissionCompletedGUI::WalletPanel)
        .Field("wallet", &MissionCompletedGUI::wallet)
        .Field("Helicopters", &MissionCompletedGUI::Helicopters)
        .Field("Weapons", &MissionCompletedGUI::Weapons)
        .Field("dogtags", &MissionCompletedGUI::dogtags);
}

}  // namespace sky

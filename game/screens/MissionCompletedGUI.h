#pragma once
#include <string>
#include <vector>

#include "core/Ref.h"
#include "game/mission/Result.h"
#include "game/screens/GUIPopup.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The won mission: stars and their marks, the reward counting up (paid a second time here),
// the times, what the win unlocked, and next, restart and menu.
class MissionCompletedGUI : public GUIPopup {
public:
    Ref<Button> btn_next, btn_restart, btn_menu;
    std::vector<Ref<GameObject>> stars;
    Ref<GameObject> TimeLimit, NoDeath, Completed;
    Ref<Text> reward, time, bestTime, targetTime;
    // Says "reward" or, for a replay, "replay reward".
    Ref<Text> rewardCaption;
    Ref<Text> MissionTitle;
    Ref<GameObject> UnlockPanel;
    Ref<Image> UnlockImage;
    Ref<Text> UnlockName;
    // Shown in the unlock panel's place when nothing new was unlocked.
    Ref<GameObject> WalletPanel;
    Ref<Text> wallet;
    // Sprite names, indexed by helicopter and weapon type value.
    std::vector<std::string> Helicopters, Weapons;
    Ref<GameObject> dogtags;

    Result _result;
    std::vector<std::string> UnlockedSprite, UnLockedText;
    float timer = 0.0f;
    int index = 0;
    float coins = 0.0f;
    float targetCoins = 0.0f;

    using GUILayer::Init;
    void Init(const Result& result);
    void OnNext();
    void OnRestart();
    void OnMenu();
    // The congratulation instead of the action, once, after the last mission; otherwise the action.
    void OpenCompletedGUI(const dClick& action);

    // How fast the shown reward climbs towards a target, in coins per second.
    static float CountRate(float target);

    void OnCreate() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    void ShowUnlock(int entry);
    void Ask(bool menu);
    void MenuAction();
    void RestartAction();

    // This screen lives as long as its mission scene, which has one win at most: the second
    // payment goes out with the first opening only.
    bool paid_ = false;
};

}  // namespace sky

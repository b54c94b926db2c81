/*
 * Declares the layer that other code calls to show or close a popup, directly or through the three
 * interfaces it implements. Templates come in from the scene, slots hold what is open now, and the
 * small query methods answer from those slots. Init makes the reusable screens ahead of time,
 * while other popups are made when shown.
 */
#pragma once
#include <string>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/FieldCodec.h"
#include "core/Ref.h"
#include "game/mission/IMissionScreens.h"
#include "game/rescue/ICheckpointScreen.h"
#include "game/root/IPopupLayer.h"
#include "game/screens/GUILayer.h"

namespace sky {

class TypeRegistry;

// Owns every popup of a scene: one slot per kind, filled by Show... and emptied by Close....
class PopupLayer : public Component, public IPopupLayer, public IMissionScreens, public ICheckpointScreen {
public:
    // Any of these may be unset; Make then returns null and the popup does not appear.
    TemplateRef p_dialogGUI, p_OutOfFuelGUI, p_ShopPopupGUI, p_MissionDetailsGUI, p_CheckpointGUI,
        p_MissionCompletedGUI, p_MissionFailedGUI, p_PauseGUI, p_OptionsGUI, p_CreditsGUI, p_WaitGUI,
        p_LoadingGUI, p_CongratPopupGUI, p_TutorialGUI, p_TutorialSuccessGUI, p_ControlHintGUI;
    // The alert toast, made beside the layer so that it draws over every screen.
    TemplateRef p_AlertToast;

    // A set slot means the popup counts as open, even if its object is switched off for the
    // moment, as the checkpoint screen is under the shop.
    Ref<GameObject> dialogGUI, NotificationGUI, outOfFuelGUI, shopPopupGUI, mssionDetailsGUI, checkpointGUI,
        missionCompletedGUI, missionFailedGUI, pauseGUI, optionsGUI, creditsGUI, waitGUI, loadingGUI,
        congratPopupGUI, tutorialGUI, tutorialSuccessGUI, controlHintGUI;
    // These outlive a close. The slots without the Instance suffix point at the same objects while
    // the screens are up, so closing must switch the object off and not destroy it.
    Ref<GameObject> checkpointGUIInstance, missionCompletedGUIInstance, missionFailedGUIInstance;
    // Read by ShowMenuGUIs as the hangar screen: while this object is switched on, the HUD stays
    // hidden.
    Ref<GameObject> StartGameGUI;
    Ref<GameObject> alertToast;
    bool tutorialOpened = false;

    void Init() override;

    // dialogType is cast to DialogGUI::eDialogType without a range check, so pass only values of
    // that enum. If a dialog is already open, the call is dropped along with its callbacks.
    void ShowDialogGUI(const std::string& title, const std::string& description, GUILayer::dClick yescallback,
                       GUILayer::dClick nocallback, const std::string& yesButtonString,
                       const std::string& noButtonString, int dialogType);
    void CloseDialogGUI();
    void ShowNotificationGUI() override;
    void CloseNotificationGUI();
    void ShowOutOfFuelGUI();
    void CloseOutOfFuelGUI();
    void ShowShopPopupGUI();
    void CloseShopPopupGUI();
    void ShowMissionDetailsGUI(int level);
    void CloseMissionDetailsGUI();
    void ShowCheckpointGUI(SafeZone& sz) override;
    // resetTime is not read; time is restored whenever the checkpoint slot holds a screen.
    void CloseCheckpointGUI(bool resetTime) override;
    void ShowMissionCompletedGUI(const Result& result) override;
    void CloseMissionCompletedGUI();
    void ShowMissionFailedGUI(const Result& result) override;
    void CloseMissionFailedGUI();
    void ShowPauseGUI() override;
    void ClosePauseGUI();
    void ShowOptionsGUI();
    void CloseOptionsGUI();
    void ShowCreditsGUI(bool end);
    void CloseCreditsGUI();
    void ShowWaitGUI(const std::string& type);
    // Returns at once, but the popup stays for about a second.
    void CloseWaitGUI();
    void ShowLoadingGUI() override;
    void CloseLoadingGUI();
    void ShowCongratPopupGUI(GUILayer::dClick onOk);
    void CloseCongratPopupGUI();
    void ShowTutorialGUI(const std::string& title, const std::string& desc, int leftTouch, int rightTouch);
    void CloseTutorialGUI();
    void ShowTutorialSuccessGUI(const Result& result) override;
    void CloseTutorialSuccessGUI();
    void ShowControlHintGUI();
    void CloseControlHintGUI();

    bool HasPauseGUI() const { return static_cast<bool>(pauseGUI); }
    bool IsPauseGUIOpen() const override { return HasPauseGUI(); }
    // Stays true during the delay after CloseWaitGUI, until the routine empties the slot.
    bool IsWaitGUIOpen() const { return static_cast<bool>(waitGUI); }
    bool IsTutorialOpen() const { return static_cast<bool>(tutorialGUI); }
    bool IsTutorialSuccessOpen() const { return static_cast<bool>(tutorialSuccessGUI); }

    // ---- IMissionScreens ----
    bool IsWaitPopupOpen() const override { return IsWaitGUIOpen(); }
    bool IsCheckpointPanelShowing() const override;
    void CloseTutorialPopup() override {
        if (IsTutorialOpen()) CloseTutorialGUI();
    }

    void HideMenuGUIs();
    // Restores the menu layer without conditions but the HUD only in a running mission, so it is
    // not an exact reverse of HideMenuGUIs.
    void ShowMenuGUIs();

    static bool HasOpenedPopup() { return false; }
    static float GetActualPopupZ(const GameObject& t);

    void OnCreate() override;

    static void RegisterType(TypeRegistry& types);

private:
    // Makes a popup from its template as the last child; null when the scene gives none.
    GameObject* Make(const TemplateRef& ref, const char* what);
    void Empty(Ref<GameObject>& slot);
    static void NotBuilt(const char* what);
    // Runs over several frames and is started only by CloseWaitGUI, which first stops an earlier
    // run.
    Routine DelayedCloseWaitGUI();
    // The made-once instance of an end screen, made now if the scene skipped Init.
    GameObject* EndScreen(Ref<GameObject>& instance, const TemplateRef& ref, const char* what);
};

}  // namespace sky

/*
 * Opens and closes the game's popups, building most of them from templates under this layer and
 * keeping each in a slot. A typical Show method goes through Make, stores the object in its slot
 * and then calls the screen's own Init; the matching Close destroys it through Empty. The
 * checkpoint, completed and failed screens are made once instead, and are then only switched on
 * and off. Slots double as the open state: they stop a second copy of some popups and help decide
 * whether the HUD may return. The wait popup closes late, through a routine that runs for one
 * second.
 */
#include "game/screens/PopupLayer.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/mission/GameManager.h"
#include "game/screens/CheckpointGUI.h"
#include "game/screens/CongratPopupGUI.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/LoadingGUI.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/MissionCompletedGUI.h"
#include "game/screens/MissionDetailsGUI.h"
#include "game/screens/MissionFailedGUI.h"
#include "game/screens/OutOfFuelGUI.h"
#include "game/screens/PauseGUI.h"
#include "game/screens/ShopPopupGUI.h"
#include "game/screens/TutorialSuccessGUI.h"
#include "game/screens/WaitGUI.h"
#include "log/Log.h"
#include "store/KeyValueStore.h"

namespace sky {

namespace {

// CloseWaitGUI stops and starts the routine under this one name, so both calls must use it for the
// stop to find the earlier routine.
constexpr const char* kDelayedCloseWait = "DelayedCloseWaitGUI";

}  // namespace

// The new popup becomes a child of this layer's object. A scene may leave a template unset, so
// that case is only a debug line and callers have to test for null before they fill a slot.
GameObject* PopupLayer::Make(const TemplateRef& ref, const char* what) {
    if (!ref) {
        log::Debug("PopupLayer: the scene gives no template for {}", what);
        return nullptr;
    }
    return Engine::Instance().templates().Instantiate(ref.name, &gameObject());
}

// An empty slot is fine here. The reset matters as much as the destroy, because several Show
// methods return early while their slot is set. Never pass the checkpoint, completed or failed
// slots: they point at the made-once instances, which would be destroyed.
void PopupLayer::Empty(Ref<GameObject>& slot) {
    if (GameObject* o = slot.get()) Engine::Instance().Destroy(o);
    slot.reset();
}

void PopupLayer::NotBuilt(const char* what) { log::Debug("PopupLayer: {} is not built yet", what); }

void PopupLayer::OnCreate() {
    // A scene without the toast template gets no toast, and a repeated call keeps the one already
    // made.
    if (!p_AlertToast || alertToast) return;
    GameObject* o = Engine::Instance().templates().Instantiate(p_AlertToast.name, gameObject().parent());
    alertToast = Ref<GameObject>(o);
}

void PopupLayer::Init() {
    // Tests the template before Make does, so a scene without one of these screens gets an empty
    // Ref and no debug line.
    auto hidden = [&](const TemplateRef& ref, const char* what) -> Ref<GameObject> {
        if (!ref) return {};
        GameObject* o = Make(ref, what);
        // Switched off as soon as it is made; the screen's Show method turns it on later.
        if (o) o->SetActive(false);
        return Ref<GameObject>(o);
    };
    // ShowCheckpointGUI depends on this call, since it never makes the instance itself. The two
    // end screens can still be made later by EndScreen.
    checkpointGUIInstance = hidden(p_CheckpointGUI, "CheckpointGUI");
    missionFailedGUIInstance = hidden(p_MissionFailedGUI, "MissionFailedGUI");
    missionCompletedGUIInstance = hidden(p_MissionCompletedGUI, "MissionCompletedGUI");
}

void PopupLayer::ShowDialogGUI(const std::string& title, const std::string& description, GUILayer::dClick yescallback,
                               GUILayer::dClick nocallback, const std::string& yesButtonString,
                               const std::string& noButtonString, int dialogType) {
    if (dialogGUI) return;  // the first dialog wins
    // Comes after the test for an open dialog but before the template is tried, so it also runs
    // when no dialog can be made.
    AdShow::AdCom();
    GameObject* o = Make(p_dialogGUI, "DialogGUI");
    if (!o) return;
    // The slot is filled before Init, so the dialog already counts as open while it sets itself
    // up.
    dialogGUI = Ref<GameObject>(o);
    if (DialogGUI* d = o->GetComponent<DialogGUI>())
        d->Init(title, description, std::move(yescallback), std::move(nocallback), yesButtonString, noButtonString,
                static_cast<DialogGUI::eDialogType>(dialogType));
    else
        log::Warn("PopupLayer: template '{}' has no DialogGUI, so the dialog '{}' has no answers", p_dialogGUI.name, title);
}
void PopupLayer::CloseDialogGUI() { Empty(dialogGUI); }

void PopupLayer::ShowNotificationGUI() {
    // The question shares the dialog's template but has a slot of its own, so it can be up
    // together with an ordinary dialog.
    if (NotificationGUI) return;
    GameObject* o = Make(p_dialogGUI, "the notification question");
    if (!o) return;
    NotificationGUI = Ref<GameObject>(o);
    if (DialogGUI* d = o->GetComponent<DialogGUI>()) d->InitNotificationAsk();
    else log::Warn("PopupLayer: template '{}' has no DialogGUI for the notification question", p_dialogGUI.name);
}
void PopupLayer::CloseNotificationGUI() { Empty(NotificationGUI); }

void PopupLayer::ShowOutOfFuelGUI() {
    // Replaces an open refuel screen instead of keeping it, so each call starts from a newly made
    // one.
    Empty(outOfFuelGUI);
    GameObject* o = Make(p_OutOfFuelGUI, "OutOfFuelGUI");
    if (!o) return;
    outOfFuelGUI = Ref<GameObject>(o);
    if (OutOfFuelGUI* g = o->GetComponent<OutOfFuelGUI>()) g->Init();
    else log::Warn("PopupLayer: template '{}' has no OutOfFuelGUI, so the refuel screen has no buttons", p_OutOfFuelGUI.name);
}
void PopupLayer::CloseOutOfFuelGUI() {
    Empty(outOfFuelGUI);
    // Also begins the delayed close of the wait popup, which is harmless to call when none is
    // open.
    CloseWaitGUI();
}

void PopupLayer::ShowShopPopupGUI() {
    if (shopPopupGUI) return;
    // Hides the HUD and the menu layer before the shop is made; CloseShopPopupGUI asks for them
    // back.
    HideMenuGUIs();
    GameObject* o = Make(p_ShopPopupGUI, "ShopPopupGUI");
    if (!o) return;
    shopPopupGUI = Ref<GameObject>(o);
    if (ShopPopupGUI* g = o->GetComponent<ShopPopupGUI>()) g->Init();
    else log::Warn("PopupLayer: template '{}' has no ShopPopupGUI, so the shop has no buttons", p_ShopPopupGUI.name);
    // The checkpoint screen is only switched off and its slot stays set, which is how
    // CloseShopPopupGUI knows to bring it back.
    if (GameObject* c = checkpointGUI.get()) c->SetActive(false);
}
void PopupLayer::CloseShopPopupGUI() {
    Empty(shopPopupGUI);
    // While the checkpoint slot is set, this brings back the menu layer but leaves the HUD hidden.
    ShowMenuGUIs();
    if (GameObject* c = checkpointGUI.get()) {
        c->SetActive(true);
        // The checkpoint screen was hidden, not initialised again, so its buttons are brought up
        // to date here.
        if (CheckpointGUI* g = c->GetComponent<CheckpointGUI>()) g->RefreshButtons();
    }
    CloseWaitGUI();
}

void PopupLayer::ShowMissionDetailsGUI(int level) {
    // An open checkpoint screen blocks the details, and details already open keep their first
    // level.
    if (checkpointGUI || mssionDetailsGUI) return;
    HideMenuGUIs();
    GameObject* o = Make(p_MissionDetailsGUI, "MissionDetailsGUI");
    if (!o) return;
    mssionDetailsGUI = Ref<GameObject>(o);
    if (MissionDetailsGUI* d = o->GetComponent<MissionDetailsGUI>()) d->Init(level);
}
void PopupLayer::CloseMissionDetailsGUI() {
    Empty(mssionDetailsGUI);
    const KeyValueStore* store = User::Store();
    // The main menu is also opened when there is no store, or when the key is absent and reads as
    // 0; only a stored 1 skips it. The menu layer is held as a plain Component, hence the cast,
    // and a null or different component skips the step.
    if (!store || store->GetInt("TUTORIAL_PLAYED", 0) != 1)
        if (auto* menu = dynamic_cast<MenuLayer*>(CGame::menuLayer.get())) menu->ShowMainMenuGUI();
    ShowMenuGUIs();
}

void PopupLayer::ShowCheckpointGUI(SafeZone& sz) {
    if (checkpointGUI) return;  // keeps the first safe zone
    GameObject* o = checkpointGUIInstance.get();
    if (!o) {
        log::Debug("PopupLayer: the scene gives no CheckpointGUI, so nothing is saved at {}", sz.gameObject().name());
        return;
    }
    // The slot points at the same object as checkpointGUIInstance. It marks the screen as open and
    // is what the other methods test.
    checkpointGUI = Ref<GameObject>(o);
    // Init gets the zone before the object is switched on, the reverse of the order used for the
    // end screens.
    if (CheckpointGUI* g = o->GetComponent<CheckpointGUI>()) g->Init(sz);
    o->SetActive(true);
}
void PopupLayer::CloseCheckpointGUI(bool) {
    if (GameObject* c = checkpointGUI.get()) {
        // Time is restored only when the slot holds a screen, so a stray close leaves the time
        // scale alone. The fixed step comes from the value the screen keeps in FixedDeltaTime. The
        // bool argument has no effect.
        Time::SetTimeScale(1.0f);
        if (const CheckpointGUI* g = c->GetComponent<CheckpointGUI>()) Time::SetFixedDeltaTime(g->FixedDeltaTime);
        c->SetActive(false);
    }
    // Has to come before ShowMenuGUIs, which keeps the HUD hidden for as long as this slot is set.
    checkpointGUI.reset();
    ShowMenuGUIs();
    CloseWaitGUI();
}

// Play stops only under the service panel; the screen itself stays up while the helicopter stands in the zone.
bool PopupLayer::IsCheckpointPanelShowing() const {
    // The slot alone is not enough: the shop switches the screen off but leaves the slot set, and
    // then the answer is false.
    const GameObject* c = checkpointGUI.get();
    if (!c || !c->activeInHierarchy()) return false;
    const CheckpointGUI* gui = c->GetComponent<CheckpointGUI>();
    return gui && gui->PanelOpen();
}

// The instance is passed by reference and filled here, so a later call returns the same object. If
// the template is missing, the instance stays empty, the result is null and the next call tries
// again.
GameObject* PopupLayer::EndScreen(Ref<GameObject>& instance, const TemplateRef& ref, const char* what) {
    if (!instance) {
        GameObject* o = Make(ref, what);
        if (o) o->SetActive(false);
        instance = Ref<GameObject>(o);
    }
    return instance.get();
}

void PopupLayer::ShowMissionCompletedGUI(const Result& result) {
    AdShow::AdWin();
    // Switches off a screen still showing, so that the SetActive below is a real change from off
    // to on before Init fills in the new result.
    CloseMissionCompletedGUI();
    GameObject* o = EndScreen(missionCompletedGUIInstance, p_MissionCompletedGUI, "MissionCompletedGUI");
    if (!o) return;
    missionCompletedGUI = Ref<GameObject>(o);
    // Shown first, so the screen's own set-up has run before it is filled.
    o->SetActive(true);
    if (auto* g = o->GetComponent<MissionCompletedGUI>()) g->Init(result);
    else log::Warn("PopupLayer: template '{}' has no MissionCompletedGUI", p_MissionCompletedGUI.name);
}
void PopupLayer::CloseMissionCompletedGUI() {
    // The object is kept in missionCompletedGUIInstance for the next mission end; only the slot is
    // cleared.
    if (GameObject* o = missionCompletedGUI.get()) o->SetActive(false);
    missionCompletedGUI.reset();
}
void PopupLayer::ShowMissionFailedGUI(const Result& result) {
    AdShow::AdLost();
    CloseMissionFailedGUI();
    GameObject* o = EndScreen(missionFailedGUIInstance, p_MissionFailedGUI, "MissionFailedGUI");
    if (!o) return;
    missionFailedGUI = Ref<GameObject>(o);
    o->SetActive(true);
    if (auto* g = o->GetComponent<MissionFailedGUI>()) g->Init(result);
    else log::Warn("PopupLayer: template '{}' has no MissionFailedGUI", p_MissionFailedGUI.name);
}
void PopupLayer::CloseMissionFailedGUI() {
    // Hidden and not destroyed, because missionFailedGUIInstance still refers to this object.
    if (GameObject* o = missionFailedGUI.get()) o->SetActive(false);
    missionFailedGUI.reset();
}

void PopupLayer::ShowPauseGUI() {
    // A second request while paused keeps the screen already open.
    if (pauseGUI) return;
    GameObject* o = Make(p_PauseGUI, "PauseGUI");
    if (!o) return;
    pauseGUI = Ref<GameObject>(o);
    if (PauseGUI* g = o->GetComponent<PauseGUI>()) g->Init();
    else log::Warn("PopupLayer: template '{}' has no PauseGUI, so the pause screen has no buttons", p_PauseGUI.name);
}
void PopupLayer::ClosePauseGUI() { Empty(pauseGUI); }
void PopupLayer::ShowOptionsGUI() { NotBuilt("ShowOptionsGUI"); }
void PopupLayer::CloseOptionsGUI() { Empty(optionsGUI); }
void PopupLayer::ShowCreditsGUI(bool) { NotBuilt("ShowCreditsGUI"); }
void PopupLayer::CloseCreditsGUI() { Empty(creditsGUI); }

void PopupLayer::ShowWaitGUI(const std::string& type) {
    // The old popup goes at once here, without the delay of CloseWaitGUI, so the new type gets its
    // own object.
    Empty(waitGUI);
    GameObject* o = Make(p_WaitGUI, "WaitGUI");
    if (!o) return;
    waitGUI = Ref<GameObject>(o);
    if (WaitGUI* w = o->GetComponent<WaitGUI>()) w->Init(type);
}

void PopupLayer::CloseWaitGUI() {
    // One delayed close at a time; a new request starts the second over.
    StopRoutine(kDelayedCloseWait);
    StartRoutine(DelayedCloseWaitGUI(), kDelayedCloseWait);
}

Routine PopupLayer::DelayedCloseWaitGUI() {
    // Counts unscaled time, so the popup also closes while the game's time scale is zero. With
    // frames of 0.25 s, left goes 0.75, 0.5, 0.25, 0 and the popup is destroyed after the fourth
    // frame. The wait comes first in the loop, so at least one frame always passes.
    float left = 1.0f;
    while (left > 0.0f) {
        co_await WaitFrame{};
        left -= Time::unscaledDeltaTime();
    }
    Empty(waitGUI);
}

void PopupLayer::ShowLoadingGUI() {
    // A new request replaces the loading screen instead of being ignored.
    Empty(loadingGUI);
    GameObject* o = Make(p_LoadingGUI, "LoadingGUI");
    if (!o) return;
    loadingGUI = Ref<GameObject>(o);
    if (LoadingGUI* l = o->GetComponent<LoadingGUI>()) l->Init();
}
void PopupLayer::CloseLoadingGUI() { Empty(loadingGUI); }

void PopupLayer::ShowCongratPopupGUI(GUILayer::dClick onOk) {
    Empty(congratPopupGUI);
    GameObject* o = Make(p_CongratPopupGUI, "CongratPopupGUI");
    if (!o) return;
    congratPopupGUI = Ref<GameObject>(o);
    // The callback is moved into the screen, so onOk must not be used after this.
    if (CongratPopupGUI* c = o->GetComponent<CongratPopupGUI>()) c->Init(std::move(onOk));
}
void PopupLayer::CloseCongratPopupGUI() { Empty(congratPopupGUI); }

void PopupLayer::ShowTutorialGUI(const std::string&, const std::string&, int, int) { NotBuilt("ShowTutorialGUI"); }
void PopupLayer::CloseTutorialGUI() { tutorialOpened = false; }

void PopupLayer::ShowTutorialSuccessGUI(const Result& result) {
    AdShow::AdWin();
    // Clears any earlier success screen, so the result always goes to a new object, unlike the
    // mission end screens that are reused.
    Empty(tutorialSuccessGUI);
    GameObject* o = Make(p_TutorialSuccessGUI, "TutorialSuccessGUI");
    if (!o) return;
    tutorialSuccessGUI = Ref<GameObject>(o);
    if (auto* g = o->GetComponent<TutorialSuccessGUI>()) g->Init(result);
    else log::Warn("PopupLayer: template '{}' has no TutorialSuccessGUI", p_TutorialSuccessGUI.name);
}
void PopupLayer::CloseTutorialSuccessGUI() { Empty(tutorialSuccessGUI); }
void PopupLayer::ShowControlHintGUI() { NotBuilt("ShowControlHintGUI"); }
void PopupLayer::CloseControlHintGUI() { Empty(controlHintGUI); }

void PopupLayer::HideMenuGUIs() {
    // Both steps stand alone: with no mission or no HUD object the menu layer is still switched
    // off.
    if (GameManager* gm = GameManager::Current(); gm && gm->hudObject) gm->ShowHud(false);
    if (Component* menu = CGame::menuLayer.get()) menu->gameObject().SetActive(false);
}
void PopupLayer::ShowMenuGUIs() {
    // Only a mission in play gets its HUD back: not in the hangar, nor under an end screen.
    GameManager* gm = GameManager::Current();
    const GameObject* hangar = StartGameGUI.get();
    // All conditions must hold together. For example, a mission in progress with the checkpoint
    // slot set gets no HUD, and neither does one with the hangar object switched on. The menu
    // layer below returns in every case.
    if (gm && gm->hudObject && !GameManager::disableHUD && gm->State == eState::inprogress &&
        !(hangar && hangar->activeSelf()) && !checkpointGUI)
        gm->ShowHud(true);
    if (Component* menu = CGame::menuLayer.get()) menu->gameObject().SetActive(true);
}

float PopupLayer::GetActualPopupZ(const GameObject& t) { return t.localPosition().z; }

void PopupLayer::RegisterType(TypeRegistry& types) {
    // The strings are the names the registry knows the fields by. They are separate from the C++
    // names, so renaming a member does not change them. Only the templates are registered; slots
    // and instances are filled at run time.
    types.Add<PopupLayer>("PopupLayer")
        .Field("p_dialogGUI", &PopupLayer::p_dialogGUI)
        .Field("p_OutOfFuelGUI", &PopupLayer::p_OutOfFuelGUI)
        .Field("p_ShopPopupGUI", &PopupLayer::p_ShopPopupGUI)
        .Field("p_MissionDetailsGUI", &PopupLayer::p_MissionDetailsGUI)
        .Field("p_CheckpointGUI", &PopupLayer::p_CheckpointGUI)
        .Field("p_MissionCompletedGUI", &PopupLayer::p_MissionCompletedGUI)
        .Field("p_MissionFailedGUI", &PopupLayer::p_MissionFailedGUI)
        .Field("p_PauseGUI", &PopupLayer::p_PauseGUI)
        .Field("p_OptionsGUI", &PopupLayer::p_OptionsGUI)
        .Field("p_CreditsGUI", &PopupLayer::p_CreditsGUI)
        .Field("p_WaitGUI", &PopupLayer::p_WaitGUI)
        .Field("p_LoadingGUI", &PopupLayer::p_LoadingGUI)
        .Field("p_CongratPopupGUI", &PopupLayer::p_CongratPopupGUI)
        .Field("p_TutorialGUI", &PopupLayer::p_TutorialGUI)
        .Field("p_TutorialSuccessGUI", &PopupLayer::p_TutorialSuccessGUI)
        .Field("p_ControlHintGUI", &PopupLayer::p_ControlHintGUI)
        .Field("p_AlertToast", &PopupLayer::p_AlertToast);
}

}  // namespace sky

/*
 * Routes back presses and pad focus for a screen or popup. InitOkButtons subscribes the layer to
 * the control manager and stores its buttons and back action; OnButtonPressed then decides whether
 * a press runs that action, closes an open popup or is dropped. TakeFocus borrows the selection
 * from the shared event system, and OnDestroy hands it back and drops both subscriptions. OnFrame
 * must keep running, because it counts down the lock that a handled press sets.
 */
#include "game/screens/GUILayer.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "game/root/CGame.h"
#include "game/root/IMissionController.h"
#include "game/screens/PadNavigator.h"
#include "game/screens/PopupLayer.h"
#include "ui/EventSystem.h"

namespace sky {

namespace {

// Seconds during which further back presses are ignored after one has been acted on.
constexpr float kBackLock = 0.1f;

bool IsBackButton(ControlManager::eControlButton b) {
    using B = ControlManager::eControlButton;
    return b == B::BACK || b == B::PAUSE || b == B::BACK2;
}

void Collect(GameObject& o, const std::string& name, std::vector<GameObject*>& out) {
    if (o.name() == name) out.push_back(&o);
    for (GameObject* c : o.children()) Collect(*c, name, out);
}

}  // namespace

void GUILayer::InitOkButtons(std::vector<Ref<Button>> buttons, dClick onBack) {
    // A listener holds a reference, not the layer: a press sent while the layer goes away
    // finds nothing instead of a freed object.
    Ref<GUILayer> self(this);
    // The old subscription goes first, so calling this again does not make one press run twice.
    if (pressListener_) ControlManager::OnButtonPressed.Remove(*pressListener_);
    pressListener_ = ControlManager::OnButtonPressed.Add([self](eControlButton b) {
        if (GUILayer* l = self.get(); l && !l->isDestroying()) l->OnButtonPressed(b);
    });
    if (connectListener_) ControlManager::OnControllerConnected.Remove(*connectListener_);
    connectListener_ = ControlManager::OnControllerConnected.Add([self](bool on) {
        if (GUILayer* l = self.get(); l && !l->isDestroying()) l->OnControllerConnected(on);
    });
    if (onBack) _onBack = std::move(onBack);
    okbuttons = std::move(buttons);
    actualOkButton.reset();
}

void GUILayer::RemoveOkButtons() {
    if (pressListener_) ControlManager::OnButtonPressed.Remove(*pressListener_);
    pressListener_.reset();
}

void GUILayer::TakeFocus() {
    // A touch player sees no focus frame: the focus moves only with a pad (or the desktop's keys) in use.
    EventSystem* events = PadNavigator::events;
    if (!events || !ControlManager::IsControllerConnected()) return;
    Button* first = nullptr;
    // List order decides: the first button that is both shown and interactable gets the focus, so
    // callers put the preferred one first.
    for (const Ref<Button>& b : okbuttons)
        if (Button* button = b.get(); button && button->gameObject().activeInHierarchy() && button->IsInteractable()) {
            first = button;
            break;
        }
    if (!first) return;
    GameObject* before = events->selected();
    // A layer that is going while this one opens (one dialog answered by the next) hands on
    // the focus it was keeping.
    for (GameObject* o = before; o; o = o->parent())
        if (GUILayer* l = o->GetComponent<GUILayer>(); l && l != this && l->isDestroying() && l->tookFocus_) {
            before = l->focusBefore_.get();
            break;
        }
    // Only the first call records the earlier selection; by a second call the selection may
    // already be a button of this layer.
    if (!tookFocus_) focusBefore_ = Ref<GameObject>(before);
    tookFocus_ = true;
    actualOkButton = Ref<Button>(first);
    events->Select(&first->gameObject());
}

bool GUILayer::IsTopLayer() { return PopupLayer::GetActualPopupZ(gameObject()) == gameObject().localPosition().z; }

void GUILayer::OnButtonPressed(eControlButton button) {
    if (!gameObject().activeInHierarchy() || !IsTopLayer() || !ControlManager::ControlManagerUpdateInput ||
        !IsBackButton(button) || !_onBack)
        return;
    PopupLayer* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get());
    const bool d = popups && popups->dialogGUI;
    const bool f = popups && popups->outOfFuelGUI;
    const bool n = popups && popups->NotificationGUI;
    // The action is a copy, so it stays alive even if running it destroys this layer and clears
    // _onBack.
    dClick action;
    // With none of the three popups open the layer's own action runs; with exactly one, that popup
    // is closed instead; with two or more the press is dropped.
    if (!d && !f && !n) action = _onBack;
    else if (d && !f && !n) action = [popups] { popups->CloseDialogGUI(); };
    else if (f && !d && !n) action = [popups] { popups->CloseOutOfFuelGUI(); };
    else if (n && !d && !f) action = [popups] { popups->CloseNotificationGUI(); };
    else return;
    if (hardwareBackTimeOut > 0.0f) return;
    if (Engine::Instance().activeSceneName() == "D2_Tutorial") {
        IMissionController* m = CGame::GameManager();
        if (m && !m->IsHeliAlive()) return;
    }
    // The lock is set before the action runs, because the action may take this layer away.
    hardwareBackTimeOut = kBackLock;
    action();
}

void GUILayer::OnControllerConnected(bool connected) {
    if (GameObject* arrow = controllerArrow.get()) arrow->SetActive(connected);
}

const std::vector<GameObject*>& GUILayer::FindObjectsWithName(const std::string& name) {
    // One list is shared by all callers and refilled on each call, so a result must be used or
    // copied before the next search.
    static std::vector<GameObject*> found;
    found.clear();
    for (GameObject* root : Engine::Instance().roots()) Collect(*root, name, found);
    return found;
}

void GUILayer::OnCreate() { RemoveOkButtons(); }

// Unscaled time lets the lock run out even while the game is paused at time scale 0.
void GUILayer::OnFrame() { hardwareBackTimeOut -= Time::unscaledDeltaTime(); }

void GUILayer::OnDestroy() {
    if (EventSystem* events = PadNavigator::events; events && tookFocus_) {
        GameObject* now = events->selected();
        // Focus is given back only if nothing is selected or the selection lies inside this layer;
        // a layer that has already taken the focus keeps it.
        bool ours = !now;
        for (GameObject* o = now; o && !ours; o = o->parent()) ours = o == &gameObject();
        if (ours) events->Select(focusBefore_.get());
    }
    tookFocus_ = false;
    focusBefore_.reset();
    if (pressListener_) ControlManager::OnButtonPressed.Remove(*pressListener_);
    if (connectListener_) ControlManager::OnControllerConnected.Remove(*connectListener_);
    pressListener_.reset();
    connectListener_.reset();
    _onBack = nullptr;
    _onPause = nullptr;
    if (GameObject* arrow = controllerArrow.get()) Engine::Instance().Destroy(arrow);
    RemoveOkButtons();
}

}  // namespace sky

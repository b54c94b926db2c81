/*
 * Builds the menu screens of a scene from their templates and removes them again. Each screen has
 * a slot: Show empties it, instantiates the template under this object and runs the screen's Init,
 * while Close destroys what the slot holds. The start game screen is closed by a method of its
 * own.
 */
#include "game/screens/MenuLayer.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Probes.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "game/root/CGame.h"
#include "game/screens/GUILayer.h"
#include "game/screens/PopupLayer.h"
#include "log/Log.h"

namespace sky {

void MenuLayer::Show(Ref<GameObject>& slot, const TemplateRef& ref, const char* what) {
    Close(slot);
    // The old screen is already closed here, so a missing template leaves the slot empty.
    if (!ref) {
        log::Debug("MenuLayer: the scene gives no template for {}", what);
        return;
    }
    GameObject* o = Engine::Instance().templates().Instantiate(ref.name, &gameObject());
    if (!o) return;
    o->SetLocalPosition({0, 0, 0});
    // Filled before Init runs, so code that Init reaches already finds the new screen in its slot.
    slot = Ref<GameObject>(o);
    if (GUILayer* screen = o->GetComponent<GUILayer>()) screen->Init();
}

void MenuLayer::Close(Ref<GameObject>& slot) {
    if (GameObject* o = slot.get()) Engine::Instance().Destroy(o);
    slot.reset();
}

void MenuLayer::OnCreate() {
    Probes::Publish("menu", *this, [this] {
        nlohmann::json open = nlohmann::json::array();
        // A slot can hold a screen that is switched off, so only active ones count as open.
        for (const Ref<GameObject>* slot : {&mainMenuGUI, &selectMissionGUI, &startGameGUI})
            if (GameObject* o = slot->get(); o && o->activeInHierarchy()) open.push_back(o->name());
        return open;
    });
}

void MenuLayer::ShowMainMenuGUI() { Show(mainMenuGUI, p_MainMenuGUI, "MainMenuGUI"); }
void MenuLayer::CloseMainMenuGUI() { Close(mainMenuGUI); }
void MenuLayer::ShowSelectMissionGUI() { Show(selectMissionGUI, p_SelectMissionGUI, "SelectMissionGUI"); }
void MenuLayer::CloseSelectMissionGUI() { Close(selectMissionGUI); }
void MenuLayer::ShowStartGameGUI() { Show(startGameGUI, p_StartGameGUI, "StartGameGUI"); }

// Emptying the slot makes StartGameGUI() return null, and the next ShowStartGameGUI builds a new
// screen. The wait popup is closed along with it.
void MenuLayer::CloseStartGameGUI() {
    if (GameObject* o = startGameGUI.get()) o->SetActive(false);
    startGameGUI.reset();
    if (auto* popups = dynamic_cast<PopupLayer*>(CGame::popupLayer.get())) popups->CloseWaitGUI();
}

void MenuLayer::RegisterType(TypeRegistry& types) {
    types.Add<MenuLayer>("MenuLayer")
        .Field("p_MainMenuGUI", &MenuLayer::p_MainMenuGUI)
        .Field("p_SelectMissionGUI", &MenuLayer::p_SelectMissionGUI)
        .Field("p_StartGameGUI", &MenuLayer::p_StartGameGUI);
}

}  // namespace sky

#pragma once
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/FieldCodec.h"
#include "core/Ref.h"
#include "game/root/IMenuLayer.h"

namespace sky {

class TypeRegistry;

// Owns the three menu screens of a scene; the root shows the first one through it.
class MenuLayer : public Component, public IMenuLayer {
public:
    TemplateRef p_MainMenuGUI, p_SelectMissionGUI, p_StartGameGUI;
    Ref<GameObject> mainMenuGUI, selectMissionGUI, startGameGUI;

    void ShowMainMenuGUI();
    void CloseMainMenuGUI();
    void ShowSelectMissionGUI();
    void CloseSelectMissionGUI();
    void ShowStartGameGUI() override;
    // Hides the hangar instead of destroying it.
    void CloseStartGameGUI();
    GameObject* StartGameGUI() const { return startGameGUI.get(); }

    void ShowMainMenu() override { ShowMainMenuGUI(); }
    void ShowMissionSelect() override { ShowSelectMissionGUI(); }

    // Publishes the open screens for the trace, so a run can tell the map from the main menu.
    void OnCreate() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Show(Ref<GameObject>& slot, const TemplateRef& ref, const char* what);
    void Close(Ref<GameObject>& slot);
};

}  // namespace sky

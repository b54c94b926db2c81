#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"
#include "game/helicopter/ControlManager.h"
#include "ui/Button.h"

namespace sky {

// The base of every screen: listens to the control manager for the back and pause buttons.
class GUILayer : public Component {
public:
    using dClick = std::function<void()>;
    using eControlButton = ControlManager::eControlButton;

    dClick _onBack;
    dClick _onPause;
    std::vector<Ref<Button>> okbuttons;
    Ref<Button> actualOkButton;
    Ref<GameObject> controllerArrow;
    float hardwareBackTimeOut = 0.0f;

    // An absent onBack keeps the back action given before.
    void InitOkButtons(std::vector<Ref<Button>> buttons, dClick onBack = {});
    void RemoveOkButtons();
    // Hands the keys' and pads' focus to the first shown registered button, so the next press
    // acts on this layer; the focus goes back where it was when the layer goes away.
    void TakeFocus();

    // A menu screen's set-up, run by the menu layer once the screen is made.
    virtual void Init() {}

    virtual bool IsTopLayer();
    void OnButtonPressed(eControlButton button);
    void OnControllerConnected(bool connected);

    static const std::vector<GameObject*>& FindObjectsWithName(const std::string& name);

    // Gamepad focus is the UI toolkit's own navigation, so the layer keeps no cursor.
    Button* GetFirstButton() { return nullptr; }
    Button* GetNextUpButton() { return nullptr; }
    Button* GetNextDownButton() { return nullptr; }
    Button* GetNextLeftButton() { return nullptr; }
    Button* GetNextRightButton() { return nullptr; }
    void UpdateControlArrow(GameObject*) {}

    void OnCreate() override;
    // Screens with their own per-frame step call this first, so the back lock keeps running.
    void OnFrame() override;
    void OnDestroy() override;

private:
    std::optional<int> pressListener_;
    std::optional<int> connectListener_;
    Ref<GameObject> focusBefore_;
    bool tookFocus_ = false;
};

}  // namespace sky

#pragma once
#include "core/Color.h"
#include "core/Ref.h"
#include "game/mission/Result.h"
#include "game/screens/GUIPopup.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The lost mission: why it was lost, and restart, menu or the last checkpoint.
class MissionFailedGUI : public GUIPopup {
public:
    Ref<Button> btn_restart, btn_menu, btn_checkpoint;
    // Continuing in place is scene data's choice: a template that wants it binds this.
    Ref<Button> btn_continue;
    Ref<Text> lbl_deathType;
    Ref<Text> MissionTitle;
    Ref<GameObject> dogtags;
    // Gap between the shown buttons of the bottom row, which is centred on what it shows.
    float buttonGap = 28.0f;
    // Restart wears the main action's colour when there is no checkpoint to go back to.
    Color primaryColor{0.95f, 0.55f, 0.16f, 1.0f}, secondaryColor{0.17f, 0.26f, 0.34f, 1.0f};

    Result _result;

    using GUILayer::Init;
    void Init(const Result& result);
    void OnRestart();
    void OnMenu();
    void OnLastCheckPoint();
    void ContinueGame();

    void OnCreate() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Restart();
    void ArrangeButtons();
    // Closes this screen and lets the mission run again.
    void Close();
};

}  // namespace sky

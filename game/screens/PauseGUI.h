#pragma once
#include <string>

#include "core/Color.h"
#include "core/Ref.h"
#include "game/screens/GUIPopup.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The pause screen over a frozen mission: resume, restart, menu and the music and sound switches.
class PauseGUI : public GUIPopup {
public:
    Ref<Button> btn_resume, btn_restart, btn_menu, btn_music, btn_sound;
    Ref<Text> MissionTitle, MissionDescr, MissionType;
    Ref<Image> SoundsButton, Soundsledon, Soundsledoff, MusicButton, Musicledon, Musicledoff;
    // Sprite names; empty ones leave the shape and draw it in the colour beside it.
    std::string SwitchOn, SwitchOff, ledYellow, ledRed, ledGray;
    Color SwitchOnColor{0.95f, 0.55f, 0.16f, 1.0f}, SwitchOffColor{0.17f, 0.26f, 0.34f, 1.0f};
    Color ledYellowColor{1.0f, 0.82f, 0.25f, 1.0f}, ledRedColor{0.89f, 0.33f, 0.25f, 1.0f},
        ledGrayColor{0.42f, 0.47f, 0.52f, 1.0f};
    Ref<GameObject> dogtags;
    bool resumed = false;

    void Init() override;
    void OnResume();
    void OnRestart();
    void OnMenu();
    void OnMusic();
    void OnSound();

    void OnCreate() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    void DrawSwitch(bool on, Image* button, Image* ledOn, Image* ledOff) const;
    void DrawSwitches() const;
};

}  // namespace sky

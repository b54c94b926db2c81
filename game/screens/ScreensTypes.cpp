/*
 * Hands one TypeRegistry to the static RegisterType of each screen component in turn.
 * SelectMissionGUI and SelectMissionItemGUI show what such a call adds: a type under a string
 * name, and the fields that data can fill by name. Each class thus decides its own entry, and the
 * list here decides only which classes take part.
 */
#include "game/screens/ScreensTypes.h"

#include "game/screens/AlertToast.h"
#include "game/screens/Buttonfixer.h"
#include "game/screens/CheckpointGUI.h"
#include "game/screens/CongratPopupGUI.h"
#include "game/screens/PauseGUI.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/GamepadHint.h"
#include "game/screens/HUD.h"
#include "game/screens/LoadingGUI.h"
#include "game/screens/MainMenuGUI.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/MenuMusic.h"
#include "game/screens/MissionCompletedGUI.h"
#include "game/screens/MissionDetailsGUI.h"
#include "game/screens/MissionFailedGUI.h"
#include "game/screens/OutOfFuelGUI.h"
#include "game/screens/PadNavigator.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/SelectMissionGUI.h"
#include "game/screens/SelectMissionItemGUI.h"
#include "game/screens/TutorialSuccessGUI.h"
#include "game/screens/ShopPopupGUI.h"
#include "game/screens/StartGameGUI.h"
#include "game/screens/Turntable.h"
#include "game/screens/WaitGUI.h"
#include "game/screens/WeaponCard.h"

namespace sky {

// A new screen component needs its include above and a call here, since its RegisterType has no
// effect until something calls it.
void RegisterScreensTypes(TypeRegistry& types) {
    PopupLayer::RegisterType(types);
    MenuLayer::RegisterType(types);
    LoadingGUI::RegisterType(types);
    CongratPopupGUI::RegisterType(types);
    PauseGUI::RegisterType(types);
    WaitGUI::RegisterType(types);
    GamepadHint::RegisterType(types);
    DialogGUI::RegisterType(types);
    Buttonfixer::RegisterType(types);
    PadNavigator::RegisterType(types);
    MainMenuGUI::RegisterType(types);
    MenuMusic::RegisterType(types);
    Turntable::RegisterType(types);
    HUD::RegisterType(types);
    // The map finds its items by their component type, so the screen and its items are registered
    // as two separate types.
    SelectMissionGUI::RegisterType(types);
    SelectMissionItemGUI::RegisterType(types);
    MissionDetailsGUI::RegisterType(types);
    MissionCompletedGUI::RegisterType(types);
    MissionFailedGUI::RegisterType(types);
    TutorialSuccessGUI::RegisterType(types);
    CheckpointGUI::RegisterType(types);
    OutOfFuelGUI::RegisterType(types);
    ShopPopupGUI::RegisterType(types);
    AlertToast::RegisterType(types);
    StartGameGUI::RegisterType(types);
    WeaponCard::RegisterType(types);
}

}  // namespace sky

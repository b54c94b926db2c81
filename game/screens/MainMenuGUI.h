#pragma once
#include "core/GameObject.h"
#include "core/Ref.h"
#include "game/screens/GUIMenu.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The menu scene's first screen: title, slogan, coins and fuel, and the ways on.
class MainMenuGUI : public GUIMenu {
public:
    // The sign fuel shows: the player's fuel never runs out.
    static constexpr const char* kUnlimitedFuel = "\xE2\x88\x9E";  // U+221E

    Ref<GameObject> canvas;
    Ref<Button> btn_start, btn_options, btn_tutorial, btn_quit, btn_shop;
    Ref<Text> lbl_slogan, Lifes, Money, Timeleft;

    int currentCoins = 0;
    int currentLifes = 0;
    static inline bool shouldPopEscape = true;

    void Init() override;

    // Button actions. The start action cannot be called OnStart: that is the start hook.
    void OnStartButton();
    void OnOptions();
    void OnTutorial();
    void OnQuit();
    void OnShop();
    void OnMoreGames() {}
    void OnControlHint() {}

    // Bound from the platform side: a panel of its own covers the menu while shown.
    void ShowPanelEventHandler();
    void HidePanelEventHandler();
    void ExitGame(const std::string& s);
    void CancelExit();

    // What yes does: on the back button's question the game saves and ends here; on the quit
    // button's it saves and asks the platform side to end the application.
    static void QuitApplication();
    static void ConfirmQuit();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    // The quit question; yes runs onYes.
    void AskQuit(dClick onYes);
    void DrawMoney();
};

}  // namespace sky

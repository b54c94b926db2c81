/*
 * Runs the main menu: ties its buttons to actions, fills its labels and leads on to the other
 * screens. OnCreate binds the buttons, Init fills the labels, and OnFrame keeps the money label in
 * step with the profile. The actions reach other screens through the layers CGame holds, looked up
 * at each use and checked for null, so a missing layer just skips that step. Both quit questions
 * go through AskQuit and differ in the function that yes runs.
 */
#include "game/screens/MainMenuGUI.h"

#include <filesystem>
#include <string>

#include "core/Engine.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/localisation/Localization.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/PopupLayer.h"
#include "store/KeyValueStore.h"
#include "ui/RectTransform.h"

namespace sky {
namespace {

constexpr float kMenuTimeScale = 0.1f;
constexpr int kDialogQuestion = 0;  // the dialog's plain question picture

PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
MenuLayer* Menus() { return dynamic_cast<MenuLayer*>(CGame::menuLayer.get()); }
void Click() { AudioManager::Instance().PlayGUISound(); }

}  // namespace

void MainMenuGUI::OnCreate() {
    GUIMenu::OnCreate();
    Ref<MainMenuGUI> self(this);
    auto bind = [&](const Ref<Button>& button, void (MainMenuGUI::*action)()) {
        if (Button* b = button.get())
            b->AddClickListener([self, action] {
                // The listener holds a Ref and looks it up at the click, so a click on a menu
                // already gone or being destroyed does nothing.
                if (MainMenuGUI* m = self.get(); m && !m->isDestroying()) (m->*action)();
            });
    };
    bind(btn_start, &MainMenuGUI::OnStartButton);
    bind(btn_options, &MainMenuGUI::OnOptions);
    bind(btn_tutorial, &MainMenuGUI::OnTutorial);
    bind(btn_quit, &MainMenuGUI::OnQuit);
    bind(btn_shop, &MainMenuGUI::OnShop);
}

void MainMenuGUI::OnStart() { Click(); }

void MainMenuGUI::Init() {
    // A build without the tutorial's scene offers no way into it.
    const SceneEntry* tutorial = Engine::Instance().FindScene(std::to_string(static_cast<int>(eApplicationLevel::tutorial)));
    // The button is hidden both when the engine knows no such scene and when the scene's file is
    // not on disk. The scene is looked up by its level number written as text.
    if (Button* b = btn_tutorial.get(); b && (!tutorial || !std::filesystem::exists(Resources::root() / tutorial->file))) {
        b->gameObject().SetActive(false);
        // Options then takes the whole row it shared.
        if (Button* o = btn_options.get())
            if (auto* r = o->gameObject().GetComponent<RectTransform>()) {
                r->anchorMax.x = 1.0f;
                r->sizeDelta.x = 0.0f;
            }
    }
    currentLifes = User::Lifes();
    if (Text* t = Lifes.get()) t->text = std::to_string(currentLifes) + "/" + std::to_string(User::MaxLifes);
    if (Text* t = lbl_slogan.get()) t->text = Localization::Localize("SLOGAN_" + std::to_string(Random::Range(1, 16)));
    currentCoins = User::coins;
    DrawMoney();
    InitOkButtons({btn_start}, [this] { AskQuit(&MainMenuGUI::QuitApplication); });
    TakeFocus();
}

void MainMenuGUI::DrawMoney() {
    if (Text* t = Money.get()) t->text = std::to_string(User::coins);
}

void MainMenuGUI::OnFrame() {
    GUIMenu::OnFrame();
    // currentCoins is the amount last seen here, so a change made elsewhere is drawn on the next
    // frame.
    if (User::coins != currentCoins) {
        currentCoins = User::coins;
        DrawMoney();
    }
    if (Time::frameCount() % 3 == 0) DrawMoney();
    if (Text* t = Timeleft.get())
        if (GameObject* panel = t->gameObject().parent()) panel->SetActive(false);
    // Replaces the count that Init wrote, on each frame, so text set anywhere else does not last.
    if (Text* t = Lifes.get()) {
        t->text = kUnlimitedFuel;
        t->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
}

// Without a popup layer no question appears and onYes does not run. Answering no calls AdHome.
void MainMenuGUI::AskQuit(dClick onYes) {
    PopupLayer* popups = Popups();
    if (!popups) return;
    popups->ShowDialogGUI(Localization::Localize("QUIT"), Localization::Localize("QUIT_TEXT"), std::move(onYes),
                          [] { AdShow::AdHome(); }, Localization::Localize("YES"), Localization::Localize("NO"),
                          kDialogQuestion);
}

void MainMenuGUI::QuitApplication() {
    User::Save();
    Engine::Instance().RequestQuit();
}

void MainMenuGUI::ConfirmQuit() {
    User::Save();
    AdShow::AdQuit();
}

// A player whose store has no TUTORIAL_PLAYED, or who has no store at all, goes straight to the
// details of mission 1; the others get the mission selection.
void MainMenuGUI::OnStartButton() {
    Click();
    MenuLayer* menus = Menus();
    // The close has the engine destroy this menu's object, so nothing below touches a member.
    if (menus) menus->CloseMainMenuGUI();
    const KeyValueStore* store = User::Store();
    AdShow::AdLevelChoose();
    if (store && store->GetInt("TUTORIAL_PLAYED", 0) != 0) {
        if (menus) menus->ShowSelectMissionGUI();
    } else if (PopupLayer* popups = Popups()) {
        popups->ShowMissionDetailsGUI(1);
    }
}

void MainMenuGUI::OnOptions() {
    AdShow::AdCom();
    Click();
    if (MenuLayer* menus = Menus()) menus->CloseMainMenuGUI();
    if (PopupLayer* popups = Popups()) popups->ShowOptionsGUI();
}

void MainMenuGUI::OnTutorial() {
    Click();
    if (CGame* root = CGame::Instance.get()) root->ChangeApplicationLevel(eApplicationLevel::tutorial);
}

void MainMenuGUI::OnQuit() {
    Click();
    // Saved before the question, so the profile is stored even if the answer is no; ConfirmQuit
    // saves again on yes.
    User::Save();
    AskQuit(&MainMenuGUI::ConfirmQuit);
}

void MainMenuGUI::OnShop() {
    AdShow::AdCom();
    Click();
    if (PopupLayer* popups = Popups()) popups->ShowShopPopupGUI();
}

void MainMenuGUI::ShowPanelEventHandler() { Time::SetTimeScale(1.0f); }
void MainMenuGUI::HidePanelEventHandler() { Time::SetTimeScale(kMenuTimeScale); }

// Any answer saves, but only the exact text Yes goes on to quit.
void MainMenuGUI::ExitGame(const std::string& s) {
    shouldPopEscape = true;
    User::Save();
    if (s == "Yes") AdShow::AdQuit();
}

void MainMenuGUI::CancelExit() { shouldPopEscape = true; }

void MainMenuGUI::RegisterType(TypeRegistry& types) {
    types.Add<MainMenuGUI>("MainMenuGUI")
        .Field("canvas", &MainMenuGUI::canvas)
        .Field("btn_start", &MainMenuGUI::btn_start)
        .Field("btn_options", &MainMenuGUI::btn_options)
        .Field("btn_tutorial", &MainMenuGUI::btn_tutorial)
        .Field("btn_quit", &MainMenuGUI::btn_quit)
        .Field("btn_shop", &MainMenuGUI::btn_shop)
        .Field("lbl_slogan", &MainMenuGUI::lbl_slogan)
        .Field("Lifes", &MainMenuGUI::Lifes)
        .Field("Money", &MainMenuGUI::Money)
        .Field("Timeleft", &MainMenuGUI::Timeleft);
}

}  // namespace sky

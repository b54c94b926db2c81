/*
 * Runs the checkpoint service screen, from landing to take-off. Init takes the SafeZone, and at a
 * checkpoint it refills, saves and marks the checkpoint as saved. RefreshButtons then derives
 * prices, percentages and button states from the mission's GameManager, and runs again each frame
 * while the mission goes on. The button handlers act on the values of the last refresh, pay
 * through Pay and refresh again. Opening the panel stops time, and takeOff starts it again and
 * closes the screen. A running tutorial changes which buttons respond and what ammunition costs.
 */
#include "game/screens/CheckpointGUI.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/mission/IHeliWeapon.h"
#include "game/mission/PartLookup.h"
#include "game/platform/AdShow.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/SafeZone.h"
#include "game/root/CGame.h"
#include "game/root/TimeManager.h"
#include "game/screens/HUD.h"
#include "game/screens/ICheckpointTutorial.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ShopAlert.h"
#include "log/Log.h"
#include "ui/FormatText.h"

namespace sky {

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Drawn where fuel never runs out: missions start with a full tank.
constexpr const char* kUnlimited = "\xE2\x88\x9E";
// OnTakeoff compares the pressed object's name with this, so renaming that object in the scene
// makes take-off ignore the press.
constexpr const char* kTakeOffTarget = "lightgray";

PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }

// Acts only on a real change, because RefreshButtons calls this for the same objects frame after
// frame.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}
void Show(const Ref<Button>& b, bool on) {
    if (Button* button = b.get(); button && button->gameObject().activeSelf() != on) button->gameObject().SetActive(on);
}
void Interactable(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->interactable = on;
}
// Leaves an unchanged label alone, as the refresh writes the same texts every frame.
void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get(); t && t->text != text) t->text = text;
}
void Paint(const Ref<Text>& label, const Color& c) {
    if (Text* t = label.get()) t->color = c;
}

// The whole part of a price or share, 0 for anything that is not a finite number.
int Whole(float v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -2.0e9f, 2.0e9f)) : 0; }

bool TutorialRuns() { return CGame::Instance && CGame::Instance->p_Tutorial; }

HUD* MissionHud(const GameManager& gm) {
    GameObject* o = gm.hudObject.get();
    return o ? o->GetComponent<HUD>() : nullptr;
}

}  // namespace

void CheckpointGUI::Click() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUITap();
}

// Can be null even while TutorialRuns() is true, if the tutorial object has no such part, so
// callers test the result.
ICheckpointTutorial* CheckpointGUI::Tutorial() {
    return CGame::Instance ? PartOf<ICheckpointTutorial>(CGame::Instance->p_Tutorial) : nullptr;
}

int CheckpointGUI::Coins() {
    const GameManager* gm = GameManager::Current();
    return User::coins + (gm ? gm->CollectedCoins() : 0);
}

// Does not check that the price can be met: the callers compare it with Coins() first, or the
// wallet would go below zero.
void CheckpointGUI::Pay(int price) {
    GameManager* gm = GameManager::Current();
    // With 30 collected and a price of 100, rest is -70: the wallet loses 70 and the collected
    // balance becomes 0. With 150 collected, 50 remain and the wallet is untouched.
    int rest = (gm ? gm->CollectedCoins() : 0) - price;
    if (rest < 0) {
        User::coins += rest;
        rest = 0;
    }
    if (gm) gm->SetCollectedCoins(rest);
}

float CheckpointGUI::HealthShare(const GameManager& gm) {
    const float h = gm.maxHealth > 0.0f ? gm.health / gm.maxHealth : 0.0f;
    // The finite test comes first because clamp would let a NaN through to the prices and labels.
    return std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
}

// The steps include their lower bound: 76 is good, 75 and 26 are fair, 25 is poor.
Color CheckpointGUI::PercentColor(int percent) const {
    if (percent >= 76) return goodColor;
    if (percent >= 26) return fairColor;
    return poorColor;
}

bool CheckpointGUI::PanelOpen() const {
    const GameObject* p = Panel.get();
    return p && p->activeSelf();
}

void CheckpointGUI::OnCreate() {
    GUIPopup::OnCreate();
    Ref<CheckpointGUI> self(this);
    auto bind = [&self](const Ref<Button>& button, void (CheckpointGUI::*action)()) {
        if (Button* b = button.get())
            b->AddClickListener([self, action] {
                // The listener holds a Ref and looks the screen up at each press, so it does
                // nothing once the reference is empty.
                if (CheckpointGUI* c = self.get()) (c->*action)();
            });
    };
    bind(CPButton, &CheckpointGUI::OnCheckpointButton);
    bind(btn_health_coin, &CheckpointGUI::OnGetHealth);
    bind(btn_ammo_coin, &CheckpointGUI::OnGetAmmo);
    bind(btn_cp_coin, &CheckpointGUI::OnCheckpoint);
    bind(btn_cp_free, &CheckpointGUI::OnCheckpointFree);
    bind(btn_cp_video, &CheckpointGUI::OnVideoCheckpoint);
    bind(btn_ammo_video, &CheckpointGUI::OnGetAmmoVideo);
    bind(btn_shop, &CheckpointGUI::OnShop);
    if (Button* b = btn_takeoff.get()) {
        // Hands OnTakeoff the button's own object, whose name decides whether the press counts.
        Ref<GameObject> pressed(&b->gameObject());
        b->AddClickListener([self, pressed] {
            if (CheckpointGUI* c = self.get()) c->OnTakeoff(pressed.get());
        });
    }
}

// Starts the screen for one landing. The first RefreshButtons must run before the refill, because
// it computes the ammo_percentage that decides whether AddAmmo is called.
void CheckpointGUI::Init(SafeZone& sz) {
    savedOnThisCheckpoint = false;
    // Kept so that takeOff can put the same physics step back.
    FixedDeltaTime = Time::fixedDeltaTime();
    Show(Panel, false);
    Show(CPButton, false);
    const std::string font(Localization::FontName(Localization::Instance ? Localization::Instance->CurrentLanguageId()
                                                                        : Language::eLanguage::English));
    // Passing true takes in the inactive texts too, such as those in the panel that was just
    // hidden.
    for (Text* t : gameObject().GetComponentsInChildren<Text>(true))
        if (t->font != font) t->font = font;

    safeZone = Ref<SafeZone>(&sz);
    ShowCoins();
    RefreshButtons();

    const bool tutorial = TutorialRuns();
    if (sz.isCheckpoint) {
        savedOnThisCheckpoint = true;
        // The tutorial leaves ammunition alone here, so its free ammunition button still has
        // something to fill.
        if (!tutorial && ammo_percentage < 100.0f) sz.AddAmmo();
        sz.AddHealth();
        // Saved after the refill calls, so the checkpoint is recorded once the restock has been
        // asked for.
        sz.SaveState();
        MissionCheckpoints::HasSavedOnCheckpoint = true;
        Show(AutosaveIcon, true);
        // Prices, percentages and the saved mark are out of date after the refill, so they are
        // worked out again.
        RefreshButtons();
    }
    if (tutorial) {
        Show(CPButton, true);
        if (ICheckpointTutorial* t = Tutorial()) {
            std::vector<GameObject*> takeOff;
            for (const Ref<GameObject>& o : TakeOFFButtons) takeOff.push_back(o.get());
            t->SetCheckpointControls(CPButton ? &CPButton->gameObject() : nullptr,
                                     btn_ammo_coin ? &btn_ammo_coin->gameObject() : nullptr, takeOff);
        }
    }
    currentLifes = User::Lifes();
    Write(Lifes, std::to_string(currentLifes) + "/" + std::to_string(User::MaxLifes));
    // No lives is poor, one to three is fair, and more is white.
    Paint(Lifes, currentLifes == 0 ? poorColor : currentLifes <= 3 ? fairColor : kWhite);
}

void CheckpointGUI::ShowCoins() {
    currentCoins = Coins();
    Write(coins, std::to_string(currentCoins));
}

// Brings the whole panel in line with the current state; it changes no coins, health or
// ammunition, so it can be called at any time. The free save button and the saved mark are
// opposites: exactly one of them is asked to show.
void CheckpointGUI::RefreshButtons() {
    const int inHand = Coins();
    const bool tutorial = TutorialRuns();

    Show(btn_cp_free, !savedOnThisCheckpoint);
    Show(btn_cp_coin, false);
    Show(btn_cp_video, false);
    Write(lbl_cp_coin, Localization::Localize("free"));
    Paint(lbl_cp_coin, priceColor);
    Show(cp_ok, savedOnThisCheckpoint);

    RefreshHealth(inHand, tutorial);
    RefreshAmmo(inHand, tutorial);

    // Must follow the two refreshes above, which switch some of these buttons on again.
    // btn_ammo_coin is left out on purpose of the list, so it stays usable in the tutorial.
    if (tutorial)
        for (const Ref<Button>* b : {&btn_cp_coin, &btn_cp_free, &btn_cp_video, &btn_ammo_video, &btn_health_coin})
            Interactable(*b, false);
}

// Sets endHealthPrice, which OnGetHealth later charges. Without a GameManager, health counts as 0
// and the full price is shown.
void CheckpointGUI::RefreshHealth(int inHand, bool tutorial) {
    const GameManager* gm = GameManager::Current();
    const float h = gm ? HealthShare(*gm) : 0.0f;
    // Only the missing part is charged: at a quarter of full health a healthPrice of 100 gives 75.
    endHealthPrice = static_cast<float>(healthPrice) * (1.0f - h);
    Show(btn_health_coin, h < 1.0f);
    Interactable(btn_health_coin, !tutorial);
    Write(lbl_health_coin, std::to_string(Whole(endHealthPrice)));
    Paint(lbl_health_coin, Whole(endHealthPrice) > inHand ? priceTooHighColor : priceColor);
    const int percent = Whole(h * 100.0f);
    Write(hp_percent, std::to_string(percent) + "%");
    Paint(hp_percent, PercentColor(percent));
    // The exact comparison works because HealthShare clamps full health to exactly 1. At 99.6
    // percent the label reads 99% and the mark stays hidden.
    Show(hp_ok, h == 1.0f);
}

// Sets endAmmoPrice and ammo_percentage, which the ammunition handlers and both refill paths read.
// For each weapon type in the HUD's MaxAmmo it sums the mounted weapons, then charges by the
// missing share and averages those shares for the percentage.
void CheckpointGUI::RefreshAmmo(int inHand, bool tutorial) {
    endAmmoPrice = 0.0f;
    const GameManager* gm = GameManager::Current();
    const Helicopter* heli = gm ? gm->helicopter.get() : nullptr;
    const HUD* hud = gm ? MissionHud(*gm) : nullptr;
    int types = 0;
    float missing = 0.0f;
    if (heli && hud) {
        // Used as a divisor below, so anything not above zero becomes 1.
        const float extra = heli->ExtraAmmo() > 0.0f ? heli->ExtraAmmo() : 1.0f;
        for (const auto& [type, full] : hud->MaxAmmo()) {
            // M is the base capacity, A the rounds left, and L the number of mount lists that hold
            // this type.
            int M = 0, A = 0, L = 0;
            for (const auto* list : {&heli->mainWeapons, &heli->wingInnerWeapons, &heli->wingMiddleWeapons, &heli->wingOuterWeapons}) {
                bool holds = false;
                for (const Ref<Component>& r : *list) {
                    const auto* w = dynamic_cast<const IHeliWeapon*>(r.get());
                    if (!w || w->WeaponType() != type) continue;
                    // Takes the extra rounds out of the capacity: a maximum of 150 with a factor
                    // of 1.5 counts as 100.
                    M += Whole(static_cast<float>(w->MaxAmmo()) / extra);
                    A += w->CurrentAmmo();
                    holds = true;
                }
                // Two weapons of one type in the same list raise L once, so the price goes by list
                // and not by weapon.
                if (holds) ++L;
            }
            // Nothing to fill counts as full; bought extra rounds above the base load cost nothing back.
            const float share = M > 0 ? std::clamp(1.0f - static_cast<float>(A) / static_cast<float>(M), 0.0f, 1.0f) : 0.0f;
            // With 25 of 100 rounds left the share is 0.75; held in two lists at an ammoPrice of
            // 100, the type adds 150.
            endAmmoPrice += static_cast<float>(L) * share * static_cast<float>(ammoPrice);
            missing += share;
            // A type with nothing mounted still counts here, as full, and so raises the average
            // percentage.
            ++types;
        }
    }
    const float mean = types > 0 ? missing / static_cast<float>(types) : 0.0f;
    // One type missing 0.75 and one full give a mean of 0.375, so 62.5, cut to 62. Cutting instead
    // of rounding turns 99.6 into 99, so the tests for less than 100 still see something to fill.
    ammo_percentage = static_cast<float>(Whole(100.0f - mean * 100.0f));
    // With no types the percentage stays at 100, so no refill is asked for; the label shows dashes
    // in place of that number.
    const bool armed = types > 0;
    if (!armed) {
        Write(ammo_percent, "---");
        Paint(ammo_percent, kWhite);
    } else {
        Write(ammo_percent, std::to_string(Whole(ammo_percentage)) + "%");
        Paint(ammo_percent, PercentColor(Whole(ammo_percentage)));
    }
    Show(ammo_unarmed, !armed);

    Show(btn_ammo_coin, endAmmoPrice > 0.0f);
    Interactable(btn_ammo_coin, true);
    // Only the label changes here: endAmmoPrice keeps its value, and OnGetAmmo skips the payment
    // itself.
    if (tutorial) {
        Write(lbl_ammo_coin, Localization::Localize("free"));
        Paint(lbl_ammo_coin, priceColor);
    } else {
        Write(lbl_ammo_coin, std::to_string(Whole(endAmmoPrice)));
        Paint(lbl_ammo_coin, Whole(endAmmoPrice) > inHand ? priceTooHighColor : priceColor);
    }
    Paint(lbl_ammo_video, priceColor);
    Show(ammo_ok, endAmmoPrice <= 0.0f && armed);
    const int hp = gm ? Whole(HealthShare(*gm) * 100.0f) : 0;
    // Usable while either health or ammunition is below full; in the tutorial RefreshButtons
    // switches it off again afterwards.
    Interactable(btn_ammo_video, hp != 100 || ammo_percentage < 100.0f);
}

void CheckpointGUI::OnCheckpointButton() {
    AdShow::AdCom();
    Click();
    Show(Panel, true);
    // The second argument falls with the index, 1, then 0.5, then a third, so each coin gets its
    // own.
    for (std::size_t i = 0; i < CoinAnims.size(); ++i)
        if (Animation* a = CoinAnims[i].get()) a->Play("coinRotate", 1.0f / static_cast<float>(i + 1));
    Show(CPButton, false);
    Show(AutosaveIcon, false);  // the panel says it all
    // Time stands still from here until takeOff sets the scale back to 1.
    Time::SetTimeScale(0.0f);
    if (GameManager* gm = GameManager::Current()) gm->ShowHud(false);
    if (PopupLayer* popups = Popups()) popups->HideMenuGUIs();
}

void CheckpointGUI::OnGetHealth() {
    Click();
    // The price shown and paid is the whole part, so that is what must be in hand.
    if (Whole(endHealthPrice) <= Coins()) {
        Pay(Whole(endHealthPrice));
        if (SafeZone* z = safeZone.get()) z->AddHealth();
    } else {
        ShopAlert::AskForCoins();
    }
    ShowCoins();
    RefreshButtons();
}

// In the tutorial neither the coins in hand nor the payment matters.
void CheckpointGUI::OnGetAmmo() {
    Click();
    const bool tutorial = TutorialRuns();
    const bool affordable = Whole(endAmmoPrice) <= Coins();
    if (tutorial || affordable) {
        if (!tutorial) Pay(Whole(endAmmoPrice));
        // Reads the percentage from the last refresh; the RefreshButtons below brings it up to
        // date after the refill.
        if (ammo_percentage < 100.0f)
            if (SafeZone* z = safeZone.get()) z->AddAmmo();
    } else {
        ShopAlert::AskForCoins();
    }
    ShowCoins();
    RefreshButtons();
}

// Sets only the flag and takes no coins. The state itself is written later, by OnTakeoff or
// CheckCheckpointSave.
void CheckpointGUI::OnCheckpoint() {
    Click();
    savedOnThisCheckpoint = true;
    RefreshButtons();
    ShowCoins();
}

void CheckpointGUI::OnCheckpointFree() {
    Click();
    savedOnThisCheckpoint = true;
    RefreshButtons();
}

// Does the refill and save of Init without touching savedOnThisCheckpoint or the buttons. It
// relies on ammo_percentage from the last refresh, and does nothing when the zone is gone.
void CheckpointGUI::InstantService() {
    SafeZone* z = safeZone.get();
    if (!z) return;
    if (ammo_percentage < 100.0f) z->AddAmmo();
    z->AddHealth();
    z->SaveState();
    MissionCheckpoints::HasSavedOnCheckpoint = true;
}

// Writes the state only if this checkpoint was marked as saved.
void CheckpointGUI::CheckCheckpointSave() {
    if (!savedOnThisCheckpoint) return;
    if (SafeZone* z = safeZone.get()) z->SaveState();
    MissionCheckpoints::HasSavedOnCheckpoint = true;
}

void CheckpointGUI::OnShop() {
    Click();
    if (PopupLayer* popups = Popups()) popups->ShowShopPopupGUI();
}

// Outside the tutorial it takes off at once and saves afterwards if the checkpoint was marked. In
// the tutorial it waits until the take-off objects are visible, and saves nothing here.
void CheckpointGUI::OnTakeoff(const GameObject* selected) {
    const std::string name = selected ? selected->name() : std::string();
    log::Debug("Selected object: {}", name);
    if (name != kTakeOffTarget) return;
    if (!TutorialRuns()) {
        // takeOff closes this screen, so the zone and the flag are copied first and no member is
        // read after it.
        Ref<SafeZone> zone = safeZone;
        const bool save = savedOnThisCheckpoint;
        takeOff();
        if (save) {
            if (SafeZone* z = zone.get()) z->SaveState();
            MissionCheckpoints::HasSavedOnCheckpoint = true;
        }
        return;
    }
    // all_of is true for an empty list, so the size test keeps take-off shut when the scene names
    // fewer than two objects.
    const bool bothShown = TakeOFFButtons.size() >= 2 &&
                           std::all_of(TakeOFFButtons.begin(), TakeOFFButtons.end(), [](const Ref<GameObject>& o) {
                               return o && o->activeInHierarchy();
                           });
    if (bothShown) takeOff();
}

// Reads FixedDeltaTime before closing the screen; what follows uses only static functions and
// locals, so it does not depend on this object staying alive. Keep that order when adding steps.
void CheckpointGUI::takeOff() {
    User::watchingvideo = false;
    Time::SetFixedDeltaTime(FixedDeltaTime);
    Time::SetTimeScale(1.0f);
    if (PopupLayer* popups = Popups()) {
        popups->CloseCheckpointGUI(false);
        popups->CloseShopPopupGUI();
    }
    if (TutorialRuns())
        if (ICheckpointTutorial* t = Tutorial()) t->ChecckpointDone();
    if (GameManager* gm = GameManager::Current())
        if (HUD* hud = MissionHud(*gm)) {
            // Purchases may have changed the balance, so the HUD gets the new total.
            hud->coins = static_cast<float>(Coins());
            hud->UpdateCoins();
        }
}

void CheckpointGUI::OnFrame() {
    GUIPopup::OnFrame();
    if (PanelOpen()) {
        const GameManager* gm = GameManager::Current();
        if (!gm || gm->State != eState::inprogress) {
            if (PopupLayer* popups = Popups()) popups->CloseCheckpointGUI(false);
            // The screen has just been asked to close, so nothing more is refreshed.
            return;
        }
        ShowCoins();
        const float counter = TimeManager::Instance ? TimeManager::Instance->Counter() : 0.0f;
        const long long s = Whole(counter);
        // A counter of 125 seconds reads 02:05.
        Write(LifesTimer, FormatText("{0:00}:{1:00}", {s / 60, s % 60}));
        // The row around the timer shows only when the lives counted in Init were below the
        // maximum.
        if (Text* timer = LifesTimer.get())
            if (GameObject* row = timer->gameObject().parent()) row->SetActive(currentLifes != User::MaxLifes);
        // Replaces the count that Init wrote for as long as the panel is open.
        Write(Lifes, kUnlimited);
        Paint(Lifes, kWhite);
    }
    // Runs with the panel closed too, which keeps ammo_percentage current for InstantService.
    RefreshButtons();
}

void CheckpointGUI::OnDisable() {
    GUIPopup::OnDisable();
    Show(AutosaveIcon, false);
    // The shop hides this screen over its own; the HUD stays away until both are gone.
    const PopupLayer* popups = Popups();
    if (popups && popups->shopPopupGUI) return;
    GameManager* gm = GameManager::Current();
    // The HUD comes back only if the manager and HUD object are not being destroyed and disableHUD
    // is off, so tearing down a scene does not wake it.
    if (gm && !gm->isDestroying() && !GameManager::disableHUD && gm->hudObject && !gm->hudObject->isDestroying())
        gm->ShowHud(true);
}

void CheckpointGUI::RegisterType(TypeRegistry& types) {
    types.Add<CheckpointGUI>("CheckpointGUI")
        .Field("ammoPrice", &CheckpointGUI::ammoPrice)
        .Field("healthPrice", &CheckpointGUI::healthPrice)
        .Field("checkpointPrice", &CheckpointGUI::checkpointPrice)
        .Field("coins", &CheckpointGUI::coins)
        .Field("Lifes", &CheckpointGUI::Lifes)
        .Field("LifesTimer", &CheckpointGUI::LifesTimer)
        .Field("hp_percent", &CheckpointGUI::hp_percent)
        .Field("ammo_percent", &CheckpointGUI::ammo_percent)
        .Field("CoinAnims", &CheckpointGUI::CoinAnims)
        .Field("Panel", &CheckpointGUI::Panel)
        .Field("CPButton", &CheckpointGUI::CPButton)
        .Field("cp_ok", &CheckpointGUI::cp_ok)
        .Field("ammo_ok", &CheckpointGUI::ammo_ok)
        .Field("ammo_unarmed", &CheckpointGUI::ammo_unarmed)
        .Field("hp_ok", &CheckpointGUI::hp_ok)
        .Field("btn_cp_free", &CheckpointGUI::btn_cp_free)
        .Field("btn_cp_coin", &CheckpointGUI::btn_cp_coin)
        .Field("btn_cp_video", &CheckpointGUI::btn_cp_video)
        .Field("btn_ammo_coin", &CheckpointGUI::btn_ammo_coin)
        .Field("btn_ammo_video", &CheckpointGUI::btn_ammo_video)
        .Field("btn_health_coin", &CheckpointGUI::btn_health_coin)
        .Field("lbl_cp_free", &CheckpointGUI::lbl_cp_free)
        .Field("lbl_cp_coin", &CheckpointGUI::lbl_cp_coin)
        .Field("lbl_cp_video", &CheckpointGUI::lbl_cp_video)
        .Field("lbl_ammo_coin", &CheckpointGUI::lbl_ammo_coin)
        .Field("lbl_ammo_video", &CheckpointGUI::lbl_ammo_video)
        .Field("lbl_health_coin", &CheckpointGUI::lbl_health_coin)
        .Field("btn_shop", &CheckpointGUI::btn_shop)
        .Field("btn_takeoff", &CheckpointGUI::btn_takeoff)
        .Field("AutosaveIcon", &CheckpointGUI::AutosaveIcon)
        .Field("TakeOFFButtons", &CheckpointGUI::TakeOFFButtons)
        .Field("priceColor", &CheckpointGUI::priceColor)
        .Field("priceTooHighColor", &CheckpointGUI::priceTooHighColor)
        .Field("goodColor", &CheckpointGUI::goodColor)
        .Field("fairColor", &CheckpointGUI::fairColor)
        .Field("poorColor", &CheckpointGUI::poorColor);
}

}  // namespace sky

/*
 * Sells fuel units for coins and leads to the shop. The purchase buttons differ only in the price
 * and units they pass to Buy, which checks the tank, takes the coins, adds the fuel and closes the
 * screen, in that order. OnFrame keeps deciding which of the buttons can be pressed, so a state
 * set elsewhere on those it handles lasts until the next frame at most.
 */
#include "game/screens/OutOfFuelGUI.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ShopAlert.h"

namespace sky {

namespace {

PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }

void Sound(int which) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUISound(which);
}

void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

}  // namespace

void OutOfFuelGUI::OnCreate() {
    GUIPopup::OnCreate();
    Ref<OutOfFuelGUI> self(this);
    auto bind = [&self](const Ref<Button>& button, void (OutOfFuelGUI::*action)()) {
        if (Button* b = button.get())
            b->AddClickListener([self, action] {
                // A screen already being destroyed ignores clicks, so a second tap during closing
                // cannot buy again.
                if (OutOfFuelGUI* g = self.get(); g && !g->isDestroying()) (g->*action)();
            });
    };
    bind(LifeBuy1, &OutOfFuelGUI::OnBuyFuelVideo);
    bind(LifeBuy5, &OutOfFuelGUI::OnBuyFuelCoins5);
    bind(LifeBuyFull, &OutOfFuelGUI::OnBuy);
    bind(btn_shop, &OutOfFuelGUI::OnShop);
    bind(btn_close, &OutOfFuelGUI::OnClose);
}

void OutOfFuelGUI::Init() {
    // Taken over for the price label only; the amounts charged are the numbers passed to Buy.
    LifePrice = User::LifePrice;
    Ref<OutOfFuelGUI> self(this);
    InitOkButtons({}, [self] {
        if (OutOfFuelGUI* g = self.get()) g->OnClose();
    });
    Write(windowtitle, Localization::Localize("NO_LIFES_TITLE"));
    Write(buyfueltext, Localization::Localize("BUY_FUEL"));
    Write(shoptext, Localization::Localize("SHOP"));
    Write(backtext, Localization::Localize("back"));
}

void OutOfFuelGUI::OnFrame() {
    GUIPopup::OnFrame();
    // With rewardvideoavailable fixed at false this button stays disabled whatever the fuel level.
    if (Button* b = LifeBuy1.get()) b->interactable = rewardvideoavailable && User::Lifes() < User::MaxLifes;
    if (Text* t = LifePriceLabel5.get()) {
        t->text = std::to_string(LifePrice);
        // The price wears the grey colour to match its button, which is disabled below.
        t->color = greyPrice;
    }
    if (Button* b = LifeBuy5.get()) b->interactable = false;
}

// The current level is the lower bound, so a negative amount changes nothing. With a maximum of
// 10, 8 units plus 5 would end at 10.
void OutOfFuelGUI::IncreaseLifes(int ammount) {
    const int now = User::Lifes();
    User::SetLifes(std::clamp(now + ammount, now, User::MaxLifes));
    User::Save();
}

void OutOfFuelGUI::Close() {
    if (PopupLayer* popups = Popups()) popups->CloseOutOfFuelGUI();
}

// A refused purchase shows an alert and leaves this screen open, so the player can choose again.
void OutOfFuelGUI::Buy(int price, int units) {
    Sound(SoundManager::kGuiTap);
    // A full tank takes no coins: a unit bought then would be lost.
    if (User::Lifes() > 9) {
        ShopAlert::Show(ShopAlert::eAlert::RefuelOverflow);
        return;
    }
    // Fuel is added only after the coins were taken; the tank check has to stay above this line.
    if (!User::SpendCoins(price)) {
        ShopAlert::AskForCoins();
        return;
    }
    // Also saves the profile, so the purchase needs no save of its own.
    IncreaseLifes(units);
    if (User::askedForNotification)
        if (PopupLayer* popups = Popups()) popups->ShowNotificationGUI();
    Close();
}

// Price in coins first, then units: 2000 for one, 5000 for three, 8000 for five.
void OutOfFuelGUI::OnBuyFuelVideo() { Buy(2000, 1); }
void OutOfFuelGUI::OnBuyFuelCoins5() { Buy(5000, 3); }
void OutOfFuelGUI::OnBuy() { Buy(8000, 5); }

// Serves both the close button and the back action set in Init.
void OutOfFuelGUI::OnClose() {
    User::watchingvideo = false;
    Sound(SoundManager::kGuiBack);
    Close();
}

void OutOfFuelGUI::OnShop() {
    Sound(SoundManager::kGuiBack);
    PopupLayer* popups = Popups();
    // Without a popup layer there is no shop to open, and the flag below stays as it was.
    if (!popups) return;
    popups->ShowShopPopupGUI();
    popups->CloseOutOfFuelGUI();
    User::openfromoof = true;
}

// LifePrice is left out because Init overwrites it.
void OutOfFuelGUI::RegisterType(TypeRegistry& types) {
    types.Add<OutOfFuelGUI>("OutOfFuelGUI")
        .Field("LifeBuy1", &OutOfFuelGUI::LifeBuy1)
        .Field("LifeBuy5", &OutOfFuelGUI::LifeBuy5)
        .Field("LifeBuyFull", &OutOfFuelGUI::LifeBuyFull)
        .Field("btn_shop", &OutOfFuelGUI::btn_shop)
        .Field("btn_close", &OutOfFuelGUI::btn_close)
        .Field("windowtitle", &OutOfFuelGUI::windowtitle)
        .Field("buyfueltext", &OutOfFuelGUI::buyfueltext)
        .Field("LifePriceLabel5", &OutOfFuelGUI::LifePriceLabel5)
        .Field("shoptext", &OutOfFuelGUI::shoptext)
        .Field("backtext", &OutOfFuelGUI::backtext)
        .Field("greyPrice", &OutOfFuelGUI::greyPrice);
}

}  // namespace sky

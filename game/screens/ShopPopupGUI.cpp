/*
 * Runs the coin shop popup, where coins buy fuel and a watched video earns coins. OnCreate wires
 * the buttons to handlers, Init fills the labels when the popup is set up, and OnFrame keeps them
 * current. The balances live in User, so purchases change them there and the Money label follows
 * on the next frame. OnClose decides whether the player returns to the out-of-fuel screen.
 */
#include "game/screens/ShopPopupGUI.h"

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/Localization.h"
#include "game/platform/AD.h"
#include "game/platform/AdShow.h"
#include "game/platform/AdvertisingSystem.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/screens/OutOfFuelGUI.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/ShopAlert.h"
#include "log/Log.h"

namespace sky {

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr const char* kUnlimited = "\xE2\x88\x9E";

PopupLayer* Popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }

void Sound(int which) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayGUISound(which);
}

// OnFrame calls this every frame, so the text is compared first and assigned only when it differs.
void Write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get(); t && t->text != text) t->text = text;
}

}  // namespace

void ShopPopupGUI::OnCreate() {
    GUIPopup::OnCreate();
    Ref<ShopPopupGUI> self(this);
    // A null button is skipped. The listener holds a Ref and checks it at click time, so a click
    // that arrives after the popup has gone, or while it is being destroyed, does nothing.
    auto bind = [&self](const Ref<Button>& button, auto action) {
        if (Button* b = button.get())
            b->AddClickListener([self, action] {
                if (ShopPopupGUI* s = self.get(); s && !s->isDestroying()) action(*s);
            });
    };
    bind(LifeBuy1, [](ShopPopupGUI& s) { s.OnBuyFuelVideo(); });
    bind(LifeBuy5, [](ShopPopupGUI& s) { s.OnBuyFuelCoins5(); });
    bind(LifeBuyFull, [](ShopPopupGUI& s) { s.OnBuy(kItemFuel); });
    bind(btn_freecoins, [](ShopPopupGUI& s) { s.OnBuy(kItemFreeCoins); });
    bind(btn_close, [](ShopPopupGUI& s) { s.OnClose(); });
}

void ShopPopupGUI::Init() {
    LifePrice = User::LifePrice;
    Ref<ShopPopupGUI> self(this);
    InitOkButtons({}, [self] {
        if (ShopPopupGUI* s = self.get()) s->OnClose();
    });
    currentLifes = User::Lifes();
    currentCoins = User::coins;
    Write(actLifes, std::to_string(currentLifes) + "/" + std::to_string(User::MaxLifes));
    Write(Money, std::to_string(currentCoins));
    Write(offerwall_label, Localization::Localize("Free_coins"));
    Write(LifePriceLabel5, std::to_string(LifePrice));
}

void ShopPopupGUI::OnFrame() {
    GUIPopup::OnFrame();
    currentCoins = User::coins;
    Write(Money, std::to_string(currentCoins));
    if (Text* t = Timeleft.get())
        if (GameObject* panel = t->gameObject().parent(); panel && panel->activeSelf()) panel->SetActive(false);
    // Replaces the "current/maximum" count that Init wrote, so the player sees the unlimited sign
    // from the first frame on.
    Write(actLifes, kUnlimited);
    if (Text* t = actLifes.get()) t->color = kWhite;
}

void ShopPopupGUI::IncreaseLifes(int ammount) { OutOfFuelGUI::IncreaseLifes(ammount); }

void ShopPopupGUI::BuyFuel(int price, int units) {
    Sound(SoundManager::kGuiTap);
    // The fuel check comes before SpendCoins, so a refused purchase costs nothing: at 9 units it
    // goes ahead, at 10 the overflow alert appears.
    if (User::Lifes() > 9) {
        ShopAlert::Show(ShopAlert::eAlert::ShopOverflow);
        return;
    }
    if (User::SpendCoins(price)) IncreaseLifes(units);
    else ShopAlert::Show(ShopAlert::eAlert::NotEnoughCoins);
}

void ShopPopupGUI::OnBuy(int item) {
    if (item == kItemFuel) {
        BuyFuel(8000, 5);
        return;
    }
    Sound(SoundManager::kGuiTap);
    if (item == kItemFreeCoins) {
        // The callback captures nothing from the popup, so the coins are credited even if the shop
        // was closed while the video played.
        AdvertisingSystem::Control(AD::Video, "buyHelicpoter", [](bool watched) {
            if (!watched) return;
            User::RegisterCoin(kVideoCoins);
            ShopAlert::Show(ShopAlert::eAlert::VideoCoins);
        });
        return;
    }
    log::Debug("购买无效");
}

// Charges coins like the other packs: 2000 for 1 unit, against 5000 for 3 and 8000 for 5.
void ShopPopupGUI::OnBuyFuelVideo() { BuyFuel(2000, 1); }
void ShopPopupGUI::OnBuyFuelCoins5() { BuyFuel(5000, 3); }

void ShopPopupGUI::OnBuyLifeVideo() {
    Sound(SoundManager::kGuiTap);
    IncreaseLifes(1);
}

void ShopPopupGUI::OnClose() {
    if (Engine::Instance().activeSceneName() == "Menu") AdShow::AdHome();
    else AdShow::AdOther();
    User::watchingvideo = false;
    Sound(SoundManager::kGuiBack);
    PopupLayer* popups = Popups();
    if (!popups) return;
    if (User::openfromoof) {
        // Cleared before the out-of-fuel screen opens, so the next ordinary close of the shop does
        // not bring it back.
        User::openfromoof = false;
        popups->ShowOutOfFuelGUI();
    }
    popups->CloseShopPopupGUI();
}

void ShopPopupGUI::RegisterType(TypeRegistry& types) {
    types.Add<ShopPopupGUI>("ShopPopupGUI")
        .Field("LifeBuy1", &ShopPopupGUI::LifeBuy1)
        .Field("LifeBuy5", &ShopPopupGUI::LifeBuy5)
        .Field("LifeBuyFull", &ShopPopupGUI::LifeBuyFull)
        .Field("btn_freecoins", &ShopPopupGUI::btn_freecoins)
        .Field("btn_close", &ShopPopupGUI::btn_close)
        .Field("LifePriceLabel1", &ShopPopupGUI::LifePriceLabel1)
        .Field("LifePriceLabel5", &ShopPopupGUI::LifePriceLabel5)
        .Field("actLifes", &ShopPopupGUI::actLifes)
        .Field("Money", &ShopPopupGUI::Money)
        .Field("Timeleft", &ShopPopupGUI::Timeleft)
        .Field("offerwall_label", &ShopPopupGUI::offerwall_label);
}

}  // namespace sky

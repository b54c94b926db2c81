/*
 * Declares the shop popup: widget references that RegisterType exposes by name, cached copies of
 * the price and balances, and the click handlers, whose fuel purchases all end in BuyFuel.
 */
#pragma once
#include "core/Color.h"
#include "core/Ref.h"
#include "game/screens/GUIPopup.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The coin shop: fuel for coins, and 5000 coins for a watched rewarded video.
class ShopPopupGUI : public GUIPopup {
public:
    // OnBuy tells its items apart by these ids; another value plays the tap sound and is only
    // logged.
    static constexpr int kItemFreeCoins = 3, kItemFuel = 7;
    static constexpr int kVideoCoins = 5000;

    // ---- Scene data ----
    Ref<Button> LifeBuy1, LifeBuy5, LifeBuyFull, btn_freecoins, btn_close;
    Ref<Text> LifePriceLabel1, LifePriceLabel5, actLifes, Money, Timeleft, offerwall_label;

    int LifePrice = 5000;
    int currentLifes = 0, currentCoins = 0;

    void Init() override;
    static void IncreaseLifes(int ammount);

    void OnClose();
    void OnBuy(int item);
    void OnBuyFuelVideo();
    void OnBuyFuelCoins5();
    void OnBuyLifeVideo();

    void OnCreate() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    static void BuyFuel(int price, int units);
};

}  // namespace sky

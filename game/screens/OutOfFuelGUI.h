#pragma once
#include "core/Color.h"
#include "core/Ref.h"
#include "game/screens/GUIPopup.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace sky {

class TypeRegistry;

// The refuel screen: opened when there is no fuel to start with; sells fuel for coins or
// leads to the shop.
class OutOfFuelGUI : public GUIPopup {
public:
    // ---- Scene data ----
    Ref<Button> LifeBuy1, LifeBuy5, LifeBuyFull, btn_shop, btn_close;
    Ref<Text> windowtitle, buyfueltext, LifePriceLabel5, shoptext, backtext;
    Color greyPrice{0.42f, 0.47f, 0.52f, 1.0f};

    int LifePrice = 5000;
    // No rewarded video is offered for fuel in this build.
    static constexpr bool rewardvideoavailable = false;

    void Init() override;
    // Fuel up by ammount, never beyond a full tank, and saved.
    static void IncreaseLifes(int ammount);

    void OnClose();
    void OnShop();
    void OnBuyFuelVideo();
    void OnBuyFuelCoins5();
    void OnBuy();

    void OnCreate() override;
    void OnFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    void Buy(int price, int units);
    static void Close();
};

}  // namespace sky

#pragma once
#include <string>

namespace sky {

// The fixed alert texts of the refuel screen and the shop, shown through the platform's alert.
class ShopAlert {
public:
    enum class eAlert { RefuelOverflow, ShopOverflow, NotEnoughCoins, VideoCoins };

    // English, or Chinese when the player reads Chinese.
    static std::string Text(eAlert alert);
    static void Show(eAlert alert);
    // The dialog of the three coin screens when a price is out of reach: the shop, or back.
    static void AskForCoins();
};

}  // namespace sky

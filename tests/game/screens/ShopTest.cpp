/*
 * Plays the coin and fuel screens from the outside: a test sets the balances in User, presses a
 * button or sends an alert, then reads back User, the toast text and the open popups. User,
 * Localization, AdvertisingSystem and Time are global state, so table tests set the balances again
 * for each row. Purchases are also checked against the saved profile, not only the live values.
 * Frames and seconds are run by hand through h, and the last test replaces the profile's clock, so
 * nothing waits on real time.
 */
#include <chrono>
#include <memory>
#include <string>

#include "CoinScreensFixture.h"
#include "game/localisation/Localization.h"
#include "game/platform/AD.h"
#include "game/platform/AdAndroidMessage.h"
#include "game/platform/ScriptedJavaBridge.h"
#include "game/root/TimeManager.h"
#include "game/screens/MainMenuGUI.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/ShopAlert.h"
#include "ui/CanvasGroup.h"

namespace sky::test {
namespace {

using namespace std::chrono_literals;

// Compared with the whole toast text, so a change of wording in the English alerts must be made
// here too.
const std::string kOverflow = "Unable to buy, gasoline will overflow";
const std::string kTooFewCoins = "Insufficient gold coins";

class ShopTest : public CoinScreensFixture {
protected:
    void Fuel(int lifes, int coins) {
        User::SetLifes(lifes);
        User::coins = coins;
    }
    // What the stored profile holds now.
    std::pair<int, int> Stored() {
        // Load overwrites the live values, so they are put aside first and restored afterwards. A
        // caller can then go on with the balances it had, whatever was saved.
        const int lifes = User::Lifes(), coins = User::coins;
        EXPECT_TRUE(User::Load());
        std::pair<int, int> stored{User::Lifes(), User::coins};
        User::SetLifes(lifes);
        User::coins = coins;
        return stored;
    }
};

TEST_F(ShopTest, TheRefuelScreenChecksTheTankBeforeTakingCoins) {
    struct Case {
        const char* name;
        // A pointer to member rather than a button, because the screen is opened anew for each row
        // and its buttons do not exist yet when the table is built.
        Ref<Button> OutOfFuelGUI::*button;
        int lifes, coins;
        int lifesAfter, coinsAfter;
        // Null means that the toast must stay empty.
        const std::string* alert;
        bool asksForCoins;
    };
    // The capped row starts at 9 of 10: three units would make 12, so the tank stops at 10 while
    // the full 5000 is still charged. In the last row 4999 is one coin short, and this screen
    // answers with a dialog instead of a toast.
    const Case cases[] = {
        {"3 for 5000 with a full tank", &OutOfFuelGUI::LifeBuy5, 10, 9000, 10, 9000, &kOverflow, false},
        {"1 for 2000 with a full tank", &OutOfFuelGUI::LifeBuy1, 10, 9000, 10, 9000, &kOverflow, false},
        {"5 for 8000 with a full tank", &OutOfFuelGUI::LifeBuyFull, 10, 9000, 10, 9000, &kOverflow, false},
        {"3 for 5000 stops at a full tank", &OutOfFuelGUI::LifeBuy5, 9, 5000, 10, 0, nullptr, false},
        {"1 for 2000", &OutOfFuelGUI::LifeBuy1, 3, 2000, 4, 0, nullptr, false},
        {"5 for 8000", &OutOfFuelGUI::LifeBuyFull, 2, 8000, 7, 0, nullptr, false},
        {"too few coins", &OutOfFuelGUI::LifeBuy5, 5, 4999, 5, 4999, nullptr, true},
    };
    OpenMenu();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fuel(k.lifes, k.coins);
        // Cleared on each pass so that no row inherits the flag from the one before.
        User::askedForNotification = false;
        popups()->ShowOutOfFuelGUI();
        // The reference is good only while the screen is open. After the press the checks call
        // refuel() again, since a purchase closes the screen.
        OutOfFuelGUI& g = *refuel();
        h.Frames(1);
        EXPECT_EQ(g.LifePriceLabel5->text, "5000");
        // The handlers run from the buttons' own binding; the screen greys two of them out.
        (g.*k.button)->interactable = true;
        (g.*k.button)->Submit();
        EXPECT_EQ(User::Lifes(), k.lifesAfter);
        EXPECT_EQ(User::coins, k.coinsAfter);
        EXPECT_EQ(ToastText(), k.alert ? *k.alert : std::string());
        EXPECT_EQ(static_cast<bool>(popups()->dialogGUI), k.asksForCoins);
        // Derived from fuel alone: a refused row leaves it unchanged, and then the screen has to
        // be still open.
        const bool bought = k.lifesAfter != k.lifes;
        EXPECT_EQ(refuel() == nullptr, bought) << "a purchase closes the screen";
        if (bought) {
            EXPECT_EQ(Stored(), std::make_pair(k.lifesAfter, k.coinsAfter)) << "and saves";
        }
        // Refused rows leave the refuel screen open, and the row with too few coins also a dialog.
        // Both are closed so the next row starts from the bare menu.
        popups()->CloseDialogGUI();
        popups()->CloseOutOfFuelGUI();
        toast()->Show("");
        // Longer than a toast lasts, so text from this row cannot be read as the result of the
        // next.
        h.RunSeconds(3.0f);
    }
}

TEST_F(ShopTest, TheRefuelScreenGreysItsVideoAndMiddleOffers) {
    OpenMenu();
    // Four units plus five is nine, and the coins cover the dearest offer many times over, so
    // neither a full tank nor the price can be why two buttons are grey.
    Fuel(4, 100000);
    popups()->ShowOutOfFuelGUI();
    h.Frames(1);
    OutOfFuelGUI& g = *refuel();
    EXPECT_FALSE(g.LifeBuy1->interactable);
    EXPECT_FALSE(g.LifeBuy5->interactable);
    EXPECT_TRUE(g.LifeBuyFull->interactable);
    EXPECT_EQ(g.LifePriceLabel5->color, g.greyPrice);
    EXPECT_EQ(g.windowtitle->text, Localization::Localize("NO_LIFES_TITLE"));
}

TEST_F(ShopTest, TheShopSellsFuelUpToAFullTank) {
    struct Case {
        const char* name;
        Ref<Button> ShopPopupGUI::*button;
        int lifes, coins;
        int lifesAfter, coinsAfter;
        const std::string* alert;
    };
    // 2500 coins less 2000 leaves 500, which shows that the price is taken and not the whole
    // balance. 7999 is one short of 8000, and here the refusal is a toast, unlike the dialog of
    // the refuel screen.
    const Case cases[] = {
        {"5 for 8000 with a full tank", &ShopPopupGUI::LifeBuyFull, 10, 9000, 10, 9000, &kOverflow},
        {"3 for 5000 with a full tank", &ShopPopupGUI::LifeBuy5, 10, 9000, 10, 9000, &kOverflow},
        {"1 for 2000 with a full tank", &ShopPopupGUI::LifeBuy1, 10, 9000, 10, 9000, &kOverflow},
        {"9 and 3 make 10", &ShopPopupGUI::LifeBuy5, 9, 5000, 10, 0, nullptr},
        {"1 for 2000", &ShopPopupGUI::LifeBuy1, 0, 2500, 1, 500, nullptr},
        {"5 for 8000", &ShopPopupGUI::LifeBuyFull, 4, 8000, 9, 0, nullptr},
        {"too few coins", &ShopPopupGUI::LifeBuyFull, 4, 7999, 4, 7999, &kTooFewCoins},
    };
    OpenMenu();
    popups()->ShowShopPopupGUI();
    // One reference serves the whole table because the shop stays open after a purchase.
    ShopPopupGUI& s = *shop();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fuel(k.lifes, k.coins);
        (s.*k.button)->Submit();
        EXPECT_EQ(User::Lifes(), k.lifesAfter);
        EXPECT_EQ(User::coins, k.coinsAfter);
        EXPECT_EQ(ToastText(), k.alert ? *k.alert : std::string());
        if (k.lifesAfter != k.lifes) {
            EXPECT_EQ(Stored(), std::make_pair(k.lifesAfter, k.coinsAfter));
        }
        // Lets the toast run out before the next row and gives the coin label time to follow the
        // new balance.
        h.RunSeconds(3.0f);
        EXPECT_EQ(s.Money->text, std::to_string(k.coinsAfter));
    }
    EXPECT_EQ(s.actLifes->text, "\xE2\x88\x9E") << "fuel shows as unlimited";
    s.OnBuy(5);
    EXPECT_TRUE(h.log().ContainsPart("购买无效"));
}

TEST_F(ShopTest, TheFreeCoinsVideoPaysExactly5000OnlyWhenWatched) {
    OpenMenu();
    auto scripted = std::make_unique<ScriptedJavaBridge>("AndroidReceiver");
    // Ownership moves to AdvertisingSystem on the next line, so this plain pointer is kept to
    // script replies and read the recorded calls.
    ScriptedJavaBridge* bridge = scripted.get();
    AdvertisingSystem::SetBridge(std::move(scripted));
    h.engine().CreateObject("AndroidReceiver")->AddComponent<AdAndroidMessage>();
    h.Frames(1);
    popups()->ShowShopPopupGUI();
    User::coins = 123;

    // The failed video comes first: the balance must still be 123, so that the later 5123 can only
    // come from the one that was watched.
    bridge->ReplyTo(std::string(AD::Video), "callFail", "closed early");
    shop()->btn_freecoins->Submit();
    h.Frames(2);
    EXPECT_EQ(User::coins, 123);

    bridge->ReplyTo(std::string(AD::Video), "callMsg", "ok");
    // Drops the calls of the failed attempt, otherwise front() below would return one of those.
    bridge->ClearCalls();
    shop()->btn_freecoins->Submit();
    // An assert, because front() on an empty list is undefined.
    ASSERT_FALSE(bridge->calls().empty());
    EXPECT_EQ(bridge->calls().front(), (ScriptedJavaBridge::Call{std::string(AD::Video), "buyHelicpoter"}));
    EXPECT_EQ(User::coins, 123) << "nothing before the video has been watched";
    h.Frames(2);
    EXPECT_EQ(User::coins, 5123);
    EXPECT_EQ(Stored().second, 5123) << "the reward is saved";
    EXPECT_EQ(bridge->calls().back(),
              (ScriptedJavaBridge::Call{std::string(AD::Alert), "congratulations! Get 5000 gold coins"}));
}

TEST_F(ShopTest, AlertsAreWordedInTheLanguageThePlayerReads) {
    OpenMenu();
    using A = ShopAlert::eAlert;
    EXPECT_EQ(ShopAlert::Text(A::NotEnoughCoins), kTooFewCoins);
    Localization::Instance->SetLanguage(Language::eLanguage::SimplifiedChinese);
    EXPECT_EQ(ShopAlert::Text(A::NotEnoughCoins), "金币不够");
    EXPECT_EQ(ShopAlert::Text(A::RefuelOverflow), "无法购买，汽油会溢出");
    // The two overflow texts differ only in their comma, full-width for refuelling and plain for
    // the shop, so each needs its own check.
    EXPECT_EQ(ShopAlert::Text(A::ShopOverflow), "无法购买,汽油会溢出");
    EXPECT_EQ(ShopAlert::Text(A::VideoCoins), "恭喜！获得5000金币");
}

TEST_F(ShopTest, AnAlertShowsAToastThatGoesAfterItsTimeEvenWhilePaused) {
    OpenMenu();
    ASSERT_NE(toast(), nullptr);
    AdvertisingSystem::Control(AD::Alert, "first");
    h.Frames(1);
    EXPECT_EQ(ToastText(), "first");
    h.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(toast()->group->alpha, 1.0f);
    AdvertisingSystem::Control(AD::Alert, "second");
    EXPECT_EQ(ToastText(), "second") << "the newest wins";
    // Game time stands still from here, so the toast can only fade and vanish if it counts
    // unscaled time.
    Time::SetTimeScale(0.0f);
    // The first toast went up more than 3.3 seconds ago by the end of this, past the lifetime of a
    // toast. The text survives only because the second one restarted the count.
    h.RunSeconds(2.3f);
    EXPECT_EQ(ToastText(), "second") << "it starts its time over";
    EXPECT_LT(toast()->group->alpha, 1.0f) << "fading out";
    // Brings the second toast to 2.6 seconds, so its lifetime ends between 2.3 and 2.6.
    h.RunSeconds(0.3f);
    EXPECT_EQ(ToastText(), "");
    EXPECT_FALSE(toast()->toast->activeSelf());
}

TEST_F(ShopTest, TheCoinsChipOpensTheShopAndTheRefuelScreenComesBackAfterIt) {
    OpenMenu();
    auto* menu = dynamic_cast<MenuLayer*>(CGame::menuLayer.get());
    ASSERT_NE(menu, nullptr);
    MainMenuGUI* main = menu->mainMenuGUI ? menu->mainMenuGUI->GetComponent<MainMenuGUI>() : nullptr;
    ASSERT_NE(main, nullptr);
    main->btn_shop->Submit();
    ASSERT_NE(shop(), nullptr);
    EXPECT_FALSE(menu->gameObject().activeSelf()) << "the shop hides the menu screens";
    shop()->btn_close->Submit();
    h.Frames(1);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_TRUE(menu->gameObject().activeSelf());

    // The same shop is now entered from the refuel screen, so closing it must lead back there and
    // not just to the menu.
    popups()->ShowOutOfFuelGUI();
    refuel()->btn_shop->Submit();
    h.Frames(1);
    EXPECT_EQ(refuel(), nullptr);
    ASSERT_NE(shop(), nullptr);
    shop()->btn_close->Submit();
    h.Frames(1);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_NE(refuel(), nullptr) << "the shop goes back to the refuel screen it came from";
    EXPECT_FALSE(User::openfromoof);
}

TEST_F(ShopTest, FuelComesBackByTheClockInPlay) {
    DateTime now = std::chrono::local_days{std::chrono::year{2026} / 12 / 25} + 12h;
    // The lambda holds now by reference, so each addition below moves the game's clock. Six hours
    // are added in all, from noon to 18:00, so the date never changes.
    User::SetClock([&now] { return now; });
    PlayMission1();
    ASSERT_NE(TimeManager::Instance.get(), nullptr);
    User::SetLifes(8);
    h.Frames(2);
    EXPECT_EQ(hud()->lbl_fuel->text, "8");
    now += 59min;
    h.Frames(2);
    // One unit takes an hour: after 59 minutes 60 seconds remain and the fuel is still 8.
    EXPECT_NEAR(TimeManager::Instance->Counter(), 60.0f, 0.5f);
    EXPECT_EQ(User::Lifes(), 8);
    now += 1min;
    h.Frames(2);
    EXPECT_EQ(User::Lifes(), 9);
    EXPECT_EQ(hud()->lbl_fuel->text, "9");
    // Five hours would be worth five units, but from 9 there is room for only one.
    now += 5h;
    h.Frames(3);
    EXPECT_EQ(User::Lifes(), 10) << "one unit a frame up to a full tank";
}

}  // namespace
}  // namespace sky::test

/*
 * Drives the hangar screen of mission 1 through its buttons and methods and checks what that does
 * to the profile, the game manager and the popups. Every test calls LoadMission, sets the profile
 * and tables before or after it as the case needs, and reaches the screen, its cards and the open
 * dialog through the fixture's helpers. Profile, language and input switch are static state, so a
 * test sets what it depends on. Scene loads after the hangar is up land in a list, which shows
 * whether the screen left the mission.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/localisation/LanguageToolManager.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/mission/IHeliWeapon.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/StartGameGUI.h"
#include "game/screens/WeaponCard.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "ui/RectTransform.h"

using namespace sky;

namespace {

using Heli = HelicopterInfo::eType;
using Weapon = WeaponInfo::eType;

// Mission 1 as the game loads it, waiting in its hangar with the real screens.
class HangarTest : public ::testing::Test {
protected:
    // The types and the map loader are registered before a scene is loaded, because loading builds
    // its objects from them. The order of the scene list matters as well: LoadMission takes the
    // entry at position 1, which is Mission1 and not the entry numbered 1.
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(h.engine().types());
        MapLoader::Install(h.engine());
        h.engine().SetSceneList({{1, "Menu", "scenes/Menu.json"}, {3, "Mission1", "maps/Mission1.tmj"}});
        h.engine().onSceneLoaded = [this](const SceneEntry& e) { loads.push_back(e.name); };
        User::started = true;  // the profile is the test's own
        ControlManager::ControlManagerUpdateInput = true;
    }
    // The callback captures this fixture, so it is removed before the engine is reset and before
    // the fixture is gone. The time scale is static and would otherwise carry over into the next
    // test.
    void TearDown() override {
        h.engine().onSceneLoaded = nullptr;
        h.engine().Reset();
        Time::SetTimeScale(1.0f);
    }
    // Loads mission 1 with the profile as it stands (saved first, as a player's would be).
    void LoadMission() {
        User::started = true;  // a reset profile would otherwise be read over from the store
        User::Save();
        // An empty message means the load reported no error. ASSERT in a helper leaves only the
        // helper, so the calling test would still run on after a failure here.
        ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[1]).message(), "");
        h.Frames(2);
        ASSERT_NE(hangar(), nullptr);
        // Forgets the load of the mission itself, so that a test can compare the list with exactly
        // the loads it caused, such as a single "Menu".
        loads.clear();
    }
    // Looked up anew on each call, because a test that loads the mission once per case gets a new
    // hangar every time.
    StartGameGUI* hangar() { return StartGameGUI::Current(); }
    GameManager& gm() { return *GameManager::Current(); }
    PopupLayer* popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
    // Null when there is no popup layer or its dialog slot is empty. Tests use that null as the
    // sign that no dialog was opened.
    DialogGUI* dialog() {
        GameObject* o = popups() ? popups()->dialogGUI.get() : nullptr;
        return o ? o->GetComponent<DialogGUI>() : nullptr;
    }
    // Asks for the state in the hierarchy, so an object that is switched on under a hidden parent
    // counts as not shown.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    // The table prices every helicopter at 0; a test gives one a price.
    void SetPrice(Heli type, int price) {
        // Writes into the table the game itself reads, hence the cast. The new price is seen by
        // whatever reads the record afterwards, so it has to be set before the hangar shows it.
        for (HelicopterInfo& i : const_cast<std::vector<HelicopterInfo>&>(*GameSettings::Helicopters()))
            if (i.Type == type) i.Price = price;
    }
    // The table gives every helicopter the cargo purpose; a test gives one another.
    void SetPurpose(Heli type, HelicopterInfo::ePurpose purpose) {
        for (HelicopterInfo& i : const_cast<std::vector<HelicopterInfo>&>(*GameSettings::Helicopters()))
            if (i.Type == type) i.Purpose = purpose;
    }
    // The owned helicopter of that type on the pad, as paging to it leaves it.
    void Choose(Heli type) {
        // Ownership comes first, so that the selection already finds the helicopter owned. The
        // current type is set by hand because this skips the paging buttons.
        User::BuyHelicopter(type);
        hangar()->currentHeliType = type;
        hangar()->SelectCopter(type);
    }
    // Cards in the order the hangar holds them, leaving out empty references and cards switched
    // off for the open mount.
    std::vector<WeaponCard*> ShownCards() {
        std::vector<WeaponCard*> out;
        for (const Ref<WeaponCard>& c : hangar()->weaponCards)
            if (c && c->gameObject().activeSelf()) out.push_back(c.get());
        return out;
    }
    // Finds a card whether or not it is shown, so a test has to check its active state separately.
    // Null means the hangar has no card of that type.
    WeaponCard* Card(Weapon type) {
        for (const Ref<WeaponCard>& c : hangar()->weaponCards)
            if (c && c->Type == type) return c.get();
        return nullptr;
    }
    // Sends the button through the same event a real pad would use. Input is switched on again
    // first, in case an earlier step turned it off.
    void Back() {
        h.RunSeconds(0.2f);  // past the back lock
        ControlManager::ControlManagerUpdateInput = true;
        ControlManager::OnButtonPressed.Send(ControlManager::eControlButton::BACK);
    }

    // The harness is declared first and so destroyed last, after the members below it that may
    // still rely on its engine.
    test::Harness h;
    test::FreshProfile profile;
    GameSettings tables;
    PhysicsSystem physics;
    std::vector<std::string> loads;
};

// The cases sit on both sides of the limit. With a price of 300, 500 coins leave 200 and exactly
// 300 leave 0, while 299 are one too few and stay 299. The last case repeats the refusal with
// Chinese texts.
TEST_F(HangarTest, BuyingAHelicopterTakesItsPriceOrOffersTheVideo) {
    struct Case { int coins, price; bool bought, chinese; };
    const Case cases[] = {{500, 300, true, false}, {300, 300, true, false}, {299, 300, false, false}, {0, 300, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        LanguageToolManager::mLanguage = c.chinese ? LanguageToolManager::LanguageTool::Chinese : LanguageToolManager::LanguageTool::English;
        // Each case starts from an unowned Cobra, as a purchase in the case before would hide the
        // buy button. Coins and price follow the reset but precede the load, which saves the
        // profile and builds the label.
        User::ResetToInitial();
        User::coins = c.coins;
        SetPrice(Heli::Cobra, c.price);
        LoadMission();
        StartGameGUI& g = *hangar();
        ASSERT_EQ(g.currentHeliType, Heli::Cobra) << "the last unlocked helicopter of the table";
        ASSERT_TRUE(Shown(g.Buy));
        EXPECT_EQ(g.BuyLabel->text, std::to_string(c.price));
        EXPECT_FALSE(g.btn_start->interactable) << "a helicopter not owned cannot start";
        g.btn_buy->Submit();
        if (!c.bought) {
            DialogGUI* d = dialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->titleLabel->text, Localization::Localize("INSUFFICIENT_FUNDS_TITLE"));
            // Two texts of the hangar are not table keys: each has an English and a Chinese form.
            EXPECT_EQ(d->descriptionLabel->text, c.chinese ? "所持金币不足,可以观看视频解锁."
                                                           : "You don't have enough gold coins. You can watch the video to unlock.");
            EXPECT_EQ(d->yesLabel->text, c.chinese ? "观看" : "watch");
            d->yesButton->Submit();  // the desktop never shows the video: it reports not watched
            h.Frames(1);
        }
        // Reads the profile back from the store, so the checks below prove that the purchase was
        // saved and not just made in memory. After a refusal the saved coins must be unchanged.
        ASSERT_TRUE(User::Load());
        EXPECT_EQ(User::isHelicopterOwned(Heli::Cobra), c.bought);
        EXPECT_EQ(User::coins, c.bought ? c.coins - c.price : c.coins);
        if (c.bought) {
            EXPECT_EQ(User::ActHelicopterType, Heli::Cobra);
        }
        EXPECT_EQ(g.btn_start->interactable, c.bought);
    }
    // Price and language outlive the loop, so both go back to the values other tests expect.
    SetPrice(Heli::Cobra, 0);
    LanguageToolManager::mLanguage = LanguageToolManager::LanguageTool::English;
}

// Going next from Hind gives Moonpod and next from Moonpod gives Sokol, which closes the ring. Two
// pairs are also walked backwards to show that previous undoes next.
TEST_F(HangarTest, PagingWrapsAroundAndSwapsTheHelicopterOnThePad) {
    struct Case { Heli from; bool next; Heli to; };
    const Case cases[] = {
        {Heli::Moonpod, true, Heli::Sokol}, {Heli::Sokol, false, Heli::Moonpod},
        {Heli::Cobra, true, Heli::NH90},    {Heli::NH90, false, Heli::Cobra},
        {Heli::Hind, true, Heli::Moonpod},
    };
    LoadMission();
    for (const Case& c : cases) {
        StartGameGUI& g = *hangar();
        // Only the field is set, without putting that helicopter on the pad. The button steps from
        // this field, so every case is independent of where the last one ended.
        g.currentHeliType = c.from;
        (c.next ? g.btn_next : g.btn_previous)->Submit();
        EXPECT_EQ(g.currentHeliType, c.to) << static_cast<int>(c.from) << (c.next ? " next" : " previous");
        ASSERT_TRUE(gm().helicopter);
        // The helicopter in the game manager must have been swapped too, not just the name on the
        // screen, since that is the one play begins with.
        EXPECT_EQ(gm().helicopter->Type, c.to);
        const HelicopterInfo* r = StartGameGUI::RecordOf(c.to);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(g.HelicopterName->text, Localization::Localize(r->Name));
    }
}

// Separates the first display, which leaves a free helicopter unowned, from arriving at it by
// paging, which hands it over. Hind and Moonpod are the exceptions checked afterwards.
TEST_F(HangarTest, AnUnlockedFreeHelicopterIsGivenWhenPagedToButNotOnTheFirstDisplay) {
    LoadMission();
    StartGameGUI& g = *hangar();
    const Heli first = g.currentHeliType;
    EXPECT_FALSE(User::isHelicopterOwned(first));
    EXPECT_TRUE(Shown(g.Buy));
    // One step forward and one back return to the same type, this time by paging, so the
    // helicopter is now given and start is enabled.
    g.OnNextCopter();
    g.OnPreviousCopter();
    EXPECT_TRUE(User::isHelicopterOwned(first));
    EXPECT_FALSE(Shown(g.Buy));
    EXPECT_TRUE(g.btn_start->interactable);
    EXPECT_EQ(User::ActHelicopterType, first);

    User::ActLevel = 5;  // every helicopter unlocked
    // Placed just before Hind, so two steps forward pass Hind and then Moonpod.
    g.currentHeliType = Heli::Halo;
    g.OnNextCopter();
    ASSERT_EQ(g.currentHeliType, Heli::Hind);
    EXPECT_FALSE(User::isHelicopterOwned(Heli::Hind)) << "the Hind is always bought";
    EXPECT_TRUE(Shown(g.Buy));
    g.OnNextCopter();
    EXPECT_FALSE(User::isHelicopterOwned(Heli::Moonpod));
    EXPECT_TRUE(Shown(g.BuyDogtag));
    // The profile holds no dogtags yet, so the label reads 0 against the number the Moonpod costs.
    EXPECT_EQ(g.BuyDogtagLabel->text, "0 / " + std::to_string(StartGameGUI::kMoonpodDogtags));
}

// Follows one weapon the whole way: mount button, picker, card, profile, stats panel and finally
// the helicopter in play. A break between any two of these shows up at the step where it happens.
TEST_F(HangarTest, AWeaponFittedInThePickerIsOnTheMountInPlay) {
    User::ActLevel = 5;  // the door weapons are open and the door mount shows
    LoadMission();
    Choose(Heli::Sokol);
    StartGameGUI& g = *hangar();
    ASSERT_TRUE(Shown(g.DoorWeaponsHolder));
    EXPECT_FALSE(Shown(g.NoseWeaponsHolder)) << "a transport helicopter has only the door";
    g.DoorWeaponsHolder->GetComponent<Button>()->Submit();
    ASSERT_TRUE(g.IsPickerOpen());
    EXPECT_FALSE(Shown(g.Main));
    // The card is looked up only after the picker has opened, because opening it decides which
    // cards are shown and which of their buttons are active.
    WeaponCard* card = Card(Weapon::M60DoorMounted);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->gameObject().activeSelf());
    ASSERT_TRUE(card->InstantUnlockButton->gameObject().activeSelf()) << "unlocked, not yet owned";
    card->InstantUnlockButton->Submit();
    EXPECT_TRUE(User::isWeaponOwned(Weapon::M60DoorMounted));
    EXPECT_EQ(User::ActDoorWeaponType(), Weapon::M60DoorMounted);
    EXPECT_FALSE(g.IsPickerOpen()) << "choosing closes the picker";
    // The stats panel of the fitted weapon is expected as the last child of the holder, so a panel
    // added after it would make this fail.
    EXPECT_EQ(g.door_info_holder->children().back()->name(), "weapon_stats_door_m60");

    g.btn_start->Submit();
    h.Frames(2);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_EQ(gm().State, eState::inprogress);
    EXPECT_FALSE(g.gameObject().activeSelf()) << "the hangar closes on play";
    const Helicopter& heli = *gm().helicopter;
    EXPECT_EQ(heli.Type, Heli::Sokol);
    // Without this check the loop below would pass on a helicopter that carries no weapons at all.
    ASSERT_FALSE(heli.mainWeapons.empty());
    for (const Ref<Component>& w : heli.mainWeapons) {
        ASSERT_TRUE(w);
        EXPECT_EQ(dynamic_cast<IHeliWeapon*>(w.get())->WeaponType(), Weapon::M60DoorMounted);
    }
    EXPECT_EQ(User::Lifes(), 10);
}

// Rows three and four differ only in the mission level, which alone decides whether missing
// weapons are worth a warning. Row one is refused outright, while rows two and three may be
// started in spite of the warning.
TEST_F(HangarTest, StartWarnsAboutTheWrongHelicopterOrMissingWeapons) {
    using M = Mission::eMissionMode;
    using P = HelicopterInfo::ePurpose;
    struct Case {
        Heli heli;
        P record;  // the helicopter's purpose in the table
        M mode;
        int level;
        std::string text;  // the dialog's text key, empty when play begins at once
        bool startButton;  // the dialog offers "START"
    };
    const Case cases[] = {
        {Heli::Cobra, P::Attack, M::Soldier, 1, "BAD_HELI_TYPE", false},
        {Heli::Sokol, P::Cargo, M::SearchAndDestroy, 1, "WRONG_HELI_TYPE", true},
        {Heli::Sokol, P::Cargo, M::Soldier, 1, "NO_WEAPONS_EQUIPPED", true},
        {Heli::Sokol, P::Cargo, M::Soldier, 2, "", false},
        {Heli::Cobra, P::Cargo, M::Soldier, 2, "", false},  // the table's Cobra, whose model has nose guns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        User::ResetToInitial();
        // The purpose is written for every row, so the Cobra made an attack helicopter in the
        // first row is a cargo one again in the last.
        SetPurpose(c.heli, c.record);
        LoadMission();
        // Loading fills in the mission record, so mode and level are replaced after it. They must
        // be set before Choose, as the warning icons are read right after the helicopter is
        // selected.
        gm().mission.Mode = c.mode;
        gm().mission.Level = c.level;
        Choose(c.heli);
        StartGameGUI& g = *hangar();
        // Red stands for a refusal alone, but yellow goes with every warning, so the first row
        // expects both icons.
        EXPECT_EQ(Shown(g.playWarningRed), c.text == "BAD_HELI_TYPE");
        EXPECT_EQ(Shown(g.playWarningYellow), !c.text.empty()) << "no weapons are open at the first level";
        g.btn_start->Submit();
        h.Frames(1);
        if (c.text.empty()) {
            EXPECT_EQ(dialog(), nullptr);
            EXPECT_EQ(gm().State, eState::inprogress);
            continue;
        }
        DialogGUI* d = dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->descriptionLabel->text, Localization::Localize(c.text));
        EXPECT_EQ(gm().State, eState::waitToStart);
        EXPECT_EQ(d->noLabel->text, Localization::Localize(c.startButton ? "START" : "back"));
        EXPECT_EQ(d->yesButton->gameObject().activeSelf(), c.startButton) << "the attack helicopter only goes back";
        // The same button carries "START" or "back" depending on the row, so one press either
        // begins play or leaves the mission waiting.
        d->noButton->Submit();
        h.Frames(2);
        EXPECT_EQ(gm().State, c.startButton ? eState::inprogress : eState::waitToStart);
    }
}

// Sets up two reasons not to start, no fuel and a refused helicopter, to show that fuel is looked
// at first. The red icon proves the second reason was really there.
TEST_F(HangarTest, WithoutFuelStartOpensTheRefuelScreenAndNoWarning) {
    LoadMission();
    User::SetLifes(0);
    SetPurpose(Heli::Cobra, HelicopterInfo::ePurpose::Attack);
    Choose(Heli::Cobra);
    ASSERT_TRUE(Shown(hangar()->playWarningRed)) << "the attack helicopter would be refused";
    hangar()->btn_start->Submit();
    h.Frames(1);
    EXPECT_EQ(dialog(), nullptr);
    // Either sign will do: the screen in its popup slot or a log entry naming the call.
    EXPECT_TRUE(popups()->outOfFuelGUI || h.log().ContainsPart("ShowOutOfFuelGUI"));
    EXPECT_EQ(gm().State, eState::waitToStart);
}

// A quarter of 135 is 33.75 and the price drops the fraction, so 33 coins go. Leaving must give
// back the same 33, which brings the profile to its starting sum.
TEST_F(HangarTest, ExtraAmmunitionCostsAQuarterOfTheRewardAndLeavingRefundsIt) {
    LoadMission();
    gm().mission.RewardComplete = 135;
    StartGameGUI& g = *hangar();
    const int coins = User::coins;
    g.BuyExtraAmmo();
    EXPECT_EQ(User::coins, coins - 33);
    EXPECT_FLOAT_EQ(gm().helicopter->ExtraAmmo(), 2.0f);
    EXPECT_FLOAT_EQ(gm().ExtraAmmoMultiplier, 2.0f);
    EXPECT_FALSE(g.extraButton->activeSelf());
    EXPECT_TRUE(g.extraPippa->activeSelf());
    g.btn_back->Submit();
    EXPECT_EQ(User::coins, coins);
    // Leaving is not instant, so time has to pass before the menu appears in the list of loads.
    h.RunSeconds(1.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

// Cards are 102 high and hang downwards from y 0. Four wing cards make the holder 408 high with
// the lowest at -306, three nose cards make 306 and -204.
TEST_F(HangarTest, EachMountsPickerListsItsCards) {
    struct Case { eWeaponSlot slot; std::set<Weapon> cards; };
    const std::set<Weapon> wings = {Weapon::Gunpod, Weapon::GunpodGatling, Weapon::Rocket, Weapon::TOW};
    const Case cases[] = {
        {eWeaponSlot::WingInner, wings},
        {eWeaponSlot::WingMiddle, wings},
        {eWeaponSlot::WingOuter, wings},
        {eWeaponSlot::Nose, {Weapon::M60, Weapon::Minigun, Weapon::GrenadeLauncherNose}},
        {eWeaponSlot::Door,
         {Weapon::MinimiDoorMounted, Weapon::M60DoorMounted, Weapon::MinigunDoorMounted, Weapon::GrenadeLauncherDoorMounted}},
    };
    LoadMission();
    for (const Case& c : cases) {
        hangar()->OnWeaponSlot(c.slot);
        std::set<Weapon> shown;
        // Starts at 0, the place of the topmost card. The others lie at negative y, so the minimum
        // finds the bottom one.
        float lowest = 0.0f;
        for (WeaponCard* card : ShownCards()) {
            shown.insert(card->Type);
            lowest = std::min(lowest, card->gameObject().GetComponent<RectTransform>()->anchoredPosition.y);
        }
        EXPECT_EQ(shown, c.cards) << static_cast<int>(c.slot);
        EXPECT_FLOAT_EQ(hangar()->WeaponPickerHolder->GetComponent<RectTransform>()->sizeDelta.y, 102.0f * c.cards.size());
        EXPECT_FLOAT_EQ(lowest, -102.0f * (c.cards.size() - 1)) << "the shown cards stack without gaps";
        hangar()->HideWeaponPicker();
    }
}

// Merely opening the picker on a wing mount makes the unlocked gunpod owned, without a press on
// its card. Reading the profile back shows that this was saved as well.
TEST_F(HangarTest, AnUnlockedGunpodIsOwnedOnceItsCardIsShown) {
    User::ActLevel = 5;
    LoadMission();
    ASSERT_FALSE(User::isWeaponOwned(Weapon::Gunpod));
    hangar()->OnWeaponSlot(eWeaponSlot::WingInner);
    WeaponCard* card = Card(Weapon::Gunpod);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->FreeEquipButton->gameObject().activeSelf());
    EXPECT_FALSE(card->InstantUnlockButton->gameObject().activeSelf());
    ASSERT_TRUE(User::Load());
    EXPECT_TRUE(User::isWeaponOwned(Weapon::Gunpod));
    EXPECT_FALSE(User::isWeaponOwned(Weapon::GunpodGatling)) << "only the gunpod comes free";
}

// Two presses of the same button do different things. The empty list of loads after the first
// proves that closing the picker did not also leave the hangar.
TEST_F(HangarTest, BackClosesThePickerFirstThenLeavesForTheMap) {
    LoadMission();
    StartGameGUI& g = *hangar();
    g.OnWeaponSlot(eWeaponSlot::Nose);
    ASSERT_TRUE(g.IsPickerOpen());
    Back();
    h.RunSeconds(1.0f);
    EXPECT_FALSE(g.IsPickerOpen());
    EXPECT_TRUE(Shown(g.Main));
    EXPECT_TRUE(g.gameObject().activeSelf());
    EXPECT_TRUE(loads.empty());
    // Cleared first, so that finding it true can only come from the second press.
    User::ShowMissionSelect = false;
    Back();
    EXPECT_TRUE(User::ShowMissionSelect) << "back leads to the map";
    h.RunSeconds(1.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

}  // namespace

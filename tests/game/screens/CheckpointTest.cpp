/*
 * Tests the checkpoint screen inside a running mission: what repairs and ammunition cost, which
 * coins pay, what is saved, and how the panel freezes play and takes keys. PlayMission1 comes
 * first in each test, as zones, helicopter and HUD belong to its scene. The screen is then reached
 * by landing in the zone, which services and saves by itself, or by opening it directly and
 * pressing its button for the panel with prices. Tests change health, coins or rounds, step a
 * frame so the labels are worked out again, and read them back.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CoinScreensFixture.h"
#include "game/mission/IHeliWeapon.h"
#include "game/mission/SaveableObject.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/screens/DialogGUI.h"

namespace sky::test {
namespace {

using Weapon = WeaponInfo::eType;

// The helicopter lists plain components, so the cast picks out those with the weapon interface and
// drops the rest. The pointers are borrowed from the helicopter and are good only while its
// mission is loaded.
std::vector<IHeliWeapon*> Weapons(const Helicopter& h) {
    std::vector<IHeliWeapon*> out;
    for (Component* c : h.AllWeapons())
        if (auto* w = dynamic_cast<IHeliWeapon*>(c)) out.push_back(w);
    return out;
}

void HalveAmmo(const Helicopter& h) {
    // Integer division: an odd maximum leaves slightly less than half.
    for (IHeliWeapon* w : Weapons(h)) w->SetCurrentAmmo(w->MaxAmmo() / 2);
}

// A mount whose weapon holds no rounds at all.
struct EmptyMount : Component, IHeliWeapon {
    WeaponInfo::eType WeaponType() const override { return Weapon::Rocket; }
    int CurrentAmmo() const override { return 0; }
    void SetCurrentAmmo(int) override {}
    // Zero of zero rounds would make this mount's share 0/0, and SetCurrentAmmo ignores its
    // argument, so no refill can change that.
    int MaxAmmo() const override { return 0; }
    void Mount(Helicopter&, eWeaponSlot, const glm::vec3*) override {}
    void LoadWeapon() override {}
    void UnloadWeapon() override {}
    void ResetWeapon() override {}
    void SaveAmmos() override {}
    void StopFiringSound() override {}
    void UpdateShotReverb() override {}
};

// The Sokol's door guns, open to a player far enough on.
void DoorGuns() {
    User::ActLevel = 40;
    User::ActHelicopterType = HelicopterInfo::eType::Sokol;
    User::SetActDoorWeaponType(Weapon::M60DoorMounted);
}

class CheckpointTest : public CoinScreensFixture {
protected:
    // The screen as a checkpoint zone opens it, then its panel, as the tutorial's button does.
    CheckpointGUI& OpenPanelAt(const std::string& zoneName) {
        SafeZone* z = zone(zoneName);
        EXPECT_NE(z, nullptr) << zoneName;
        popups()->ShowCheckpointGUI(*z);
        CheckpointGUI& c = checkpointInstance();
        // Called directly, because outside the tutorial the button is hidden and a player could
        // not press it.
        c.OnCheckpointButton();
        h.Frames(1);
        return c;
    }
    // Holds the helicopter's side towards x until it hovers over it, then lets it sink and land.
    void FlyTo(float x) {
        bool left = false, right = false;
        // Sends a key event only when the wanted state differs from the held one, so the loop can
        // call it each frame without repeating key-downs.
        auto press = [&](const char* key, bool& held, bool want) {
            if (want == held) return;
            if (want) h.KeyDown(key);
            else h.KeyUp(key);
            held = want;
        };
        // Ends as soon as the screen opens. The limit of 1200 frames keeps a missed landing from
        // hanging the test; the caller then finds no checkpoint.
        for (int i = 0; i < 1200 && !checkpoint(); ++i) {
            const float at = heli()->gameObject().position().x;
            const float v = heli()->rigidbody()->velocity().x;
            // Wanted speed is proportional to the distance and capped at 3. From 9 units away 7.2
            // is cut to 3; at 2 units it is 1.6, so the helicopter slows down as it comes near.
            const float wantV = std::clamp((x - at) * 0.8f, -3.0f, 3.0f);
            // Right pushes towards larger x, Left towards smaller. The margin of 0.3 keeps the
            // keys from flickering: with a wanted 1.6, Right is held below 1.3 and Left above 1.9.
            // Within 0.6 units of x neither is held, and the helicopter sinks.
            press("Right Ctrl", right, std::abs(x - at) > 0.6f && v < wantV - 0.3f);
            press("Left Ctrl", left, std::abs(x - at) > 0.6f && v > wantV + 0.3f);
            h.Frames(1);
        }
        // Releases whatever is still down, so no held key steers the helicopter in the rest of the
        // test.
        press("Right Ctrl", right, false);
        press("Left Ctrl", left, false);
    }
    // Asks for activity in the hierarchy, so an object inside a hidden parent counts as not shown,
    // and so does an empty reference.
    bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeInHierarchy(); }
};

TEST_F(CheckpointTest, LandingInTheCheckpointZoneServicesAndSavesUntilTheHelicopterLeaves) {
    PlayMission1(DoorGuns);
    SafeZone* cp = zone("Checkpoint");
    ASSERT_NE(cp, nullptr);
    ASSERT_TRUE(cp->isCheckpoint);
    const float x = cp->gameObject().position().x;
    PlaceHeli(x - 9.0f, 5.0f);
    // Health, rounds and both purses start away from their final values, so each later check can
    // only pass if the landing changed something.
    SetHealth(0.5f);
    HalveAmmo(*heli());
    User::coins = 300;
    gm()->SetCollectedCoins(20);

    FlyTo(x);
    ASSERT_NE(checkpoint(), nullptr) << "landed at x " << heli()->gameObject().position().x;
    CheckpointGUI& c = *checkpoint();
    h.Frames(2);

    EXPECT_TRUE(Shown(c.AutosaveIcon)) << "saved without a press";
    EXPECT_FALSE(Shown(c.Panel));
    EXPECT_FALSE(Shown(c.CPButton)) << "only the tutorial offers the panel";
    EXPECT_FLOAT_EQ(gm()->health, gm()->maxHealth);
    for (IHeliWeapon* w : Weapons(*heli())) EXPECT_EQ(w->CurrentAmmo(), w->MaxAmmo());
    EXPECT_TRUE(SaveableObject::Saved());
    EXPECT_TRUE(MissionCheckpoints::HasSavedOnCheckpoint);
    // The tolerance is needed because FlyTo stops steering within 0.6 units of the centre and the
    // helicopter may drift while it sinks.
    EXPECT_NEAR(gm()->checkPoint.x, x, 2.0f);
    EXPECT_EQ(User::coins, 320) << "the controller's coins are banked";
    EXPECT_EQ(gm()->CollectedCoins(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "play goes on under the icon";

    // The HUD stays up and shows what the checkpoint made of the helicopter.
    ASSERT_NE(hud(), nullptr);
    EXPECT_TRUE(hud()->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(hud()->pb_life->fillAmount, 1.0f);
    for (const auto& [type, full] : hud()->MaxAmmo()) EXPECT_EQ(hud()->CurrentAmmo().at(type), full);
    h.RunSeconds(2.0f);  // the counter runs to its target
    EXPECT_EQ(hud()->coinLabel->text, "320");

    // Both side keys together lift the helicopter, just as releasing both let it sink.
    h.KeyDown("Left Ctrl");
    h.KeyDown("Right Ctrl");
    for (int i = 0; i < 600 && checkpoint(); ++i) h.Frames(1);
    h.KeyUp("Left Ctrl");
    h.KeyUp("Right Ctrl");
    EXPECT_EQ(checkpoint(), nullptr) << "leaving the zone closes it";
    // The screen object outlives its closing: checkpoint() answers null once it is closed, while
    // checkpointInstance() still reaches it.
    EXPECT_FALSE(Shown(checkpointInstance().AutosaveIcon));
    EXPECT_TRUE(hud()->gameObject().activeInHierarchy());
}

// Full health is worth 100 coins, so at 40% the missing 60% costs 60. With 20 coins from the
// mission and 1000 in the wallet, the 20 go first and the wallet pays the other 40, leaving 960.
TEST_F(CheckpointTest, HealthCostsItsMissingShareAndIsPaidFromTheMissionCoinsFirst) {
    struct Case {
        const char* name;
        float health;
        int collected, wallet;
        const char* price;
        bool paid;
        int collectedAfter, walletAfter;
    };
    const Case cases[] = {
        {"from the wallet", 0.4f, 0, 1000, "60", true, 0, 940},
        {"from the mission's coins", 0.4f, 100, 0, "60", true, 40, 0},
        {"both", 0.4f, 20, 1000, "60", true, 0, 960},
        {"exactly enough", 0.4f, 0, 60, "60", true, 0, 0},
        {"too few", 0.4f, 0, 59, "60", false, 0, 59},
    };
    PlayMission1();
    CheckpointGUI& c = OpenPanelAt("Checkpoint");
    // One mission and one open panel serve all rows, so each row has to set health and both purses
    // again.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetHealth(k.health);
        User::coins = k.wallet;
        gm()->SetCollectedCoins(k.collected);
        h.Frames(1);
        ASSERT_TRUE(Shown(c.btn_health_coin));
        EXPECT_EQ(c.lbl_health_coin->text, k.price);
        EXPECT_EQ(c.hp_percent->text, "40%");
        // The colour depends on both purses together: 0 + 59 falls one short of 60, while exactly
        // 60 is enough.
        EXPECT_EQ(c.lbl_health_coin->color, k.paid ? c.priceColor : c.priceTooHighColor);
        c.btn_health_coin->Submit();
        EXPECT_EQ(gm()->CollectedCoins(), k.collectedAfter);
        EXPECT_EQ(User::coins, k.walletAfter);
        // A refused purchase changes nothing: health stays where it was and, by the two checks
        // above, so do both purses.
        EXPECT_EQ(gm()->health == gm()->maxHealth, k.paid);
        EXPECT_EQ(static_cast<bool>(popups()->dialogGUI), !k.paid) << "too few coins ask to visit the shop";
        h.Frames(1);
        EXPECT_EQ(Shown(c.btn_health_coin), !k.paid);
        EXPECT_EQ(Shown(c.hp_ok), k.paid);
        // The label shows the sum of the two purses, not the wallet alone.
        EXPECT_EQ(c.coins->text, std::to_string(k.collectedAfter + k.walletAfter));
        // Also runs after paid rows, when no dialog was opened.
        popups()->CloseDialogGUI();
    }
}

// Each mount list costs 100 times its missing share: three wing lists at half make 150, empty 300,
// and one door list at half 50. The percentage is not derived from that price: with the chin gun
// empty and three wing lists full, one list in four is charged, 100, yet the label reads 50% and
// not 75%.
TEST_F(CheckpointTest, AmmunitionIsPricedPerMountListAndShownAsAShare) {
    struct Case {
        const char* name;
        // Runs before the mission starts, since the loadout is chosen in the profile; use runs
        // afterwards on the live helicopter.
        std::function<void()> fit;
        std::function<void(Helicopter&)> use;
        const char* price;  // nullptr: no ammunition button
        const char* percent;
        bool unarmed;
    };
    const auto rocketsOnEveryWing = [] {
        User::ActLevel = 40;
        User::ActHelicopterType = HelicopterInfo::eType::Hind;
        User::SetActMainWeaponType(Weapon::None);
        User::SetActWingInnerWeaponType(Weapon::Rocket);
        User::SetActWingMiddleWeaponType(Weapon::Rocket);
        User::SetActWingOuterWeaponType(Weapon::Rocket);
    };
    const auto rocketsAndChinGun = [rocketsOnEveryWing] {
        // Must come before the chin gun is set, because it puts the main weapon to None and would
        // wipe it out.
        rocketsOnEveryWing();
        User::SetActMainWeaponType(Weapon::M60);
    };
    const auto nothingFitted = [] {
        User::SetActDoorWeaponType(Weapon::None);
        User::SetActMainWeaponType(Weapon::None);
        User::SetActWingInnerWeaponType(Weapon::None);
        User::SetActWingMiddleWeaponType(Weapon::None);
        User::SetActWingOuterWeaponType(Weapon::None);
    };
    const Case cases[] = {
        {"one rocket pod per wing at half", rocketsOnEveryWing, HalveAmmo, "150", "50%", false},
        {"rocket pods full", rocketsOnEveryWing, [](Helicopter&) {}, nullptr, "100%", false},
        {"rocket pods empty", rocketsOnEveryWing,
         [](Helicopter& h) {
             for (IHeliWeapon* w : Weapons(h)) w->SetCurrentAmmo(0);
         },
         "300", "0%", false},
        {"unarmed", nothingFitted, [](Helicopter&) {}, nullptr, "---", true},
        // Bought extra rounds never pay for what another weapon lacks.
        {"double rounds in the pods, the chin gun empty", rocketsAndChinGun,
         [](Helicopter& h) {
             // The reload comes first; done after the emptying, it could fill the chin gun again.
             h.SetExtraAmmoAndReload(2.0f);
             for (const Ref<Component>& m : h.mainWeapons) dynamic_cast<IHeliWeapon*>(m.get())->SetCurrentAmmo(0);
         },
         "100", "50%", false},
        {"door guns at half", DoorGuns, HalveAmmo, "50", "50%", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The mission is started anew for each row so that its loadout takes effect, which also
        // means the screen has to be fetched again.
        PlayMission1(k.fit);
        CheckpointGUI& c = OpenPanelAt("Checkpoint");
        k.use(*heli());
        h.Frames(1);
        EXPECT_EQ(Shown(c.btn_ammo_coin), k.price != nullptr);
        if (k.price) {
            EXPECT_EQ(c.lbl_ammo_coin->text, k.price);
        }
        EXPECT_EQ(c.ammo_percent->text, k.percent);
        EXPECT_EQ(Shown(c.ammo_unarmed), k.unarmed);
        // The three displays exclude one another: a button when rounds are missing, the tick when
        // armed and full, the unarmed mark when nothing is fitted.
        EXPECT_EQ(Shown(c.ammo_ok), !k.unarmed && !k.price);
        if (k.unarmed) {
            EXPECT_EQ(c.ammo_percent->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
        // The rest buys the rounds, and std::stoi below could not be given a null price.
        if (!k.price) continue;
        User::coins = 1000;
        c.btn_ammo_coin->Submit();
        EXPECT_EQ(User::coins, 1000 - std::stoi(k.price));
        for (IHeliWeapon* w : Weapons(*heli())) EXPECT_EQ(w->CurrentAmmo(), w->MaxAmmo());
        h.Frames(1);
        EXPECT_EQ(c.ammo_percent->text, "100%");
        EXPECT_FALSE(Shown(c.btn_ammo_coin));
    }
}

// The colour steps lie at 75 and 25, and each bound belongs to the lower step: 76 is good, 75
// fair, 26 fair, 25 poor. A maximum of zero counts as no health at all, even with 5 points left,
// and so costs the full 100.
TEST_F(CheckpointTest, PercentagesTakeTheirColourStepAndEmptyMaximaReadZero) {
    struct Case {
        float health, maxHealth;
        const char* percent;
        // A member pointer, because the screen doesn't exist yet when the table is written;
        // c.*k.colour later reads the colour from the live one.
        Color CheckpointGUI::*colour;
        const char* price;
    };
    const Case cases[] = {
        {76.0f, 100.0f, "76%", &CheckpointGUI::goodColor, "24"},
        {75.0f, 100.0f, "75%", &CheckpointGUI::fairColor, "25"},
        {26.0f, 100.0f, "26%", &CheckpointGUI::fairColor, "74"},
        {25.0f, 100.0f, "25%", &CheckpointGUI::poorColor, "75"},
        {0.0f, 0.0f, "0%", &CheckpointGUI::poorColor, "100"},
        {5.0f, 0.0f, "0%", &CheckpointGUI::poorColor, "100"},
    };
    PlayMission1();
    CheckpointGUI& c = OpenPanelAt("Checkpoint");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.percent + std::string(" of max ") + std::to_string(k.maxHealth));
        // Written straight to the fields, since these rows need an unusual maximum as well as a
        // health value.
        gm()->maxHealth = k.maxHealth;
        gm()->health = k.health;
        h.Frames(1);
        EXPECT_EQ(c.hp_percent->text, k.percent);
        EXPECT_EQ(c.hp_percent->color, c.*k.colour);
        EXPECT_EQ(c.lbl_health_coin->text, k.price);
    }

}

TEST_F(CheckpointTest, AmmunitionWithNothingToFillReadsFullAndNeverDividesByZero) {
    h.engine().types().Add<EmptyMount>("EmptyMount");
    PlayMission1(DoorGuns);
    CheckpointGUI& c = OpenPanelAt("Checkpoint");
    HalveAmmo(*heli());
    // Used as a plain multiplier, zero would turn the full load into nothing and leave the share
    // without a divisor.
    heli()->SetExtraAmmo(0.0f);
    h.Frames(1);
    EXPECT_EQ(c.ammo_percent->text, "50%") << "no extra-ammunition factor counts as one";
    EXPECT_EQ(c.lbl_ammo_coin->text, "50");

    // With the real guns full, the added mount is the one thing left that could lower the share or
    // raise a price.
    for (IHeliWeapon* w : Weapons(*heli())) w->SetCurrentAmmo(w->MaxAmmo());
    auto* empty = heli()->gameObject().AddComponent<EmptyMount>();
    heli()->wingInnerWeapons.push_back(Ref<Component>(empty));
    // The mount was added by hand in mid-mission, so the HUD has to gather its ammunition types
    // again to take it in.
    hud()->CollectAmmoTypes();
    h.Frames(1);
    EXPECT_EQ(c.ammo_percent->text, "100%");
    EXPECT_FALSE(Shown(c.btn_ammo_coin));
    EXPECT_TRUE(Shown(c.ammo_ok));
}

TEST_F(CheckpointTest, TakeOffClosesThePanelAndSavesWhatWasRecorded) {
    PlayMission1();
    // Taken before the panel opens, to compare with the step after take-off.
    const float step = Time::fixedDeltaTime();
    CheckpointGUI& c = OpenPanelAt("Checkpoint");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the panel freezes play";
    EXPECT_FALSE(hud()->gameObject().activeSelf());
    EXPECT_TRUE(Shown(c.cp_ok));
    EXPECT_FALSE(Shown(c.btn_cp_free));

    // Disturbs the step on purpose: take-off has to put the earlier value back, not merely leave
    // the current one alone.
    Time::SetFixedDeltaTime(0.005f);
    c.OnTakeoff(c.Panel.get());
    EXPECT_NE(checkpoint(), nullptr) << "only the take-off control takes off";

    // Changed after the panel opened, so finding 555 in the save shows that take-off stores the
    // present coins and not those of the first save.
    User::coins = 555;
    // Cleared so that a true value below can only come from the save made at take-off.
    MissionCheckpoints::HasSavedOnCheckpoint = false;
    c.btn_takeoff->Submit();
    EXPECT_EQ(checkpoint(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), step);
    EXPECT_TRUE(MissionCheckpoints::HasSavedOnCheckpoint) << "the recorded checkpoint is saved again";
    EXPECT_EQ(MissionCheckpoints::saved_user_csoins, 555);
    h.Frames(1);
    EXPECT_TRUE(hud()->gameObject().activeSelf());
    EXPECT_EQ(hud()->coinLabel->text, "555");
}

TEST_F(CheckpointTest, TheShopHidesThePanelAndHandsItBackRefreshed) {
    PlayMission1();
    CheckpointGUI& c = OpenPanelAt("Checkpoint");
    SetHealth(0.5f);
    // At half health the repair costs 50, so 10 coins are too few and the price starts in the
    // other colour. The 4000 set while the shop is open must turn it back.
    User::coins = 10;
    c.btn_shop->Submit();
    ASSERT_NE(shop(), nullptr);
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_FALSE(hud()->gameObject().activeSelf()) << "no HUD over the shop";
    User::coins = 4000;
    shop()->btn_close->Submit();
    h.Frames(1);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_TRUE(c.gameObject().activeSelf());
    EXPECT_EQ(c.lbl_health_coin->color, c.priceColor) << "the prices were worked out again";
    EXPECT_EQ(c.coins->text, "4000");
    EXPECT_FALSE(hud()->gameObject().activeSelf()) << "the frozen panel keeps the HUD away";
}

TEST_F(CheckpointTest, KeysReachEveryControlOfThePanelStartingAtTakeOff) {
    PlayMission1(DoorGuns);
    CheckpointGUI& c = OpenPanelAt("Checkpoint");
    // Both shortages are needed: at full health or with full magazines the matching button is
    // hidden and no key could reach it.
    SetHealth(0.5f);
    HalveAmmo(*heli());
    h.Frames(1);
    // The key is held for one frame and released for another, so that two presses of the same key
    // count as two. Returns whatever is selected afterwards.
    auto press = [&](const char* key) {
        h.KeyDown(key);
        h.Frames(1);
        h.KeyUp(key);
        h.Frames(1);
        return ui.events().selected();
    };
    EXPECT_EQ(press("Down"), &c.btn_takeoff->gameObject()) << "the first press lands on take-off";
    std::set<GameObject*> reached;
    // Collects each stop on the way round, so the check below asks whether a control can be
    // reached and not in which order.
    for (const char* key : {"Left", "Up", "Up", "Up", "Right", "Down", "Down", "Down"}) reached.insert(press(key));
    for (const Ref<Button>* b : {&c.btn_shop, &c.btn_health_coin, &c.btn_ammo_coin})
        EXPECT_TRUE(reached.count(&(*b)->gameObject())) << (*b)->gameObject().name();
    press("Down");
    press("Right");
    // Stops here if the selection is elsewhere, because Return acts on the selected control and
    // could buy something or open the shop.
    ASSERT_EQ(ui.events().selected(), &c.btn_takeoff->gameObject());
    press("Return");
    EXPECT_EQ(checkpoint(), nullptr) << "Return takes off";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CheckpointTest, ASecondOpeningKeepsTheFirstZone) {
    PlayMission1();
    SafeZone* first = zone("Checkpoint");
    popups()->ShowCheckpointGUI(*first);
    // Every other zone in the scene asks for the screen while it is already open; none of them may
    // take it over.
    for (SafeZone* z : h.engine().FindObjectsOfType<SafeZone>(true))
        if (z != first) popups()->ShowCheckpointGUI(*z);
    EXPECT_EQ(checkpointInstance().safeZone.get(), first);
}

}  // namespace
}  // namespace sky::test

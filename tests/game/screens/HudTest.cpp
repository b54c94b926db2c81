/*
 * Checks the HUD piece by piece on the small test mission: goal, health, timer, seats, ammunition,
 * fuel, checkpoints, coins and pausing. A test loads the mission, starts play and then either
 * calls a Show method directly or changes the game state and lets a frame pass, so that both the
 * display rules and the regular update are covered. Tables of cases hold the limits, such as a
 * maximum of 0, values past the maximum and numbers that are not finite.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "core/Time.h"
#include "game/helicopter/ControlManager.h"

using namespace sky;
using Mode = Mission::eMissionMode;
using W = WeaponInfo::eType;

namespace {

class HudTest : public test::HudFixture {
protected:
    // A missing label gives a text that matches no case, so the test fails with a readable message
    // instead of crashing.
    std::string Text(const Ref<sky::Text>& t) { return t ? t->text : "<none>"; }
    // Looks at the object's own switch only, whatever its parents are set to, unlike a check
    // through the hierarchy.
    bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    // The mission mode as the controller's record has it, the HUD set up again for it.
    void UseMode(Mode mode) {
        gm()->mission.Mode = mode;
        // The HUD picks its groups and labels for the mode here, so changing the record alone
        // would not be enough.
        hud()->Init();
    }
};

// Close air support shares the convoy group but shows a percentage with the fraction dropped: 2 of
// 3 is 66.7 and reads 66 %. With a maximum of 0 it reads 0 % whatever the count, so nothing is
// divided by zero.
TEST_F(HudTest, GoalShowsTheModesGroupAndProgress) {
    LoadHudMission();
    Play();
    ASSERT_NE(hud(), nullptr);
    using Group = Ref<GameObject> HUD::*;
    using Label = Ref<sky::Text> HUD::*;
    struct Case {
        Mode mode;
        int act, max;
        Group group;
        Label label;
        const char* text;
    };
    const Group soldier = &HUD::objective_soldier, crate = &HUD::objective_crate, target = &HUD::objective_target,
                convoy = &HUD::objective_convoy;
    const Case cases[] = {
        {Mode::Soldier, 3, 10, soldier, &HUD::lbl_objective_soldier, "3/10"},
        {Mode::Cargo, 1, 2, crate, &HUD::lbl_objective_crate, "1/2"},
        {Mode::Convoj, 0, 4, convoy, &HUD::lbl_objective_convoy, "0/4"},
        {Mode::SearchAndDestroy, 5, 5, target, &HUD::lbl_objective_target, "5/5"},
        {Mode::CloseAirSupport, 2, 3, convoy, &HUD::lbl_objective_convoy, "66 %"},
        {Mode::CloseAirSupport, 0, 0, convoy, &HUD::lbl_objective_convoy, "0 %"},
        {Mode::CloseAirSupport, 7, 0, convoy, &HUD::lbl_objective_convoy, "0 %"},
        {Mode::DeployFastRope, 2, 4, soldier, &HUD::lbl_objective_soldier, "2/4"},
        {Mode::Build, 0, 0, crate, &HUD::lbl_objective_crate, "0/0"},
        {Mode::Test, 1, 1, nullptr, nullptr, ""},
    };
    HUD& u = *hud();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + c.text);
        UseMode(c.mode);
        // The maximum goes in first, because ShowGoal writes it into the text.
        u.SetGoalMax(c.max);
        u.ShowGoal(c.act);
        // Exactly one group may be on. For the test mode the expected group is null, so the same
        // line demands that all four are off.
        for (Group g : {soldier, crate, target, convoy}) EXPECT_EQ(Shown(u.*g), g == c.group);
        if (c.label) {
            EXPECT_EQ(Text(u.*(c.label)), c.text);
        }
    }
}

// Above a half the tint runs from yellow to green, so 0.75 is halfway. Below it the share is the
// value over 0.5, so 0.3 gives 0.6 from red to yellow. At 0.25 and under it is plain red, with no
// blending. A value that is not a number counts as empty.
TEST_F(HudTest, HealthBarFillAndTint) {
    LoadHudMission();
    Play();
    HUD& u = *hud();
    struct Case {
        float value, fill;
        Color tint;
    };
    const Case cases[] = {
        {1.0f, 1.0f, u.green},
        {0.75f, 0.75f, HUD::Lerp(u.yellow, u.green, 0.5f)},
        {0.5f, 0.5f, u.yellow},
        {0.3f, 0.3f, HUD::Lerp(u.red, u.yellow, 0.6f)},
        {0.25f, 0.25f, u.red},
        {0.0f, 0.0f, u.red},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, u.red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        u.ShowHealth(c.value);
        EXPECT_FLOAT_EQ(u.pb_life->fillAmount, c.fill);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(u.pb_life->color[i], c.tint[i], 1e-6f);
    }
    // The same value again changes nothing, even a tint set by someone else.
    u.ShowHealth(0.5f);
    // A grey no case uses is planted here. If ShowHealth did its work again for an unchanged
    // value, the grey would be overwritten.
    u.pb_life->color = Color(0.1f);
    u.ShowHealth(0.5f);
    EXPECT_EQ(u.pb_life->color, Color(0.1f));
}

// The samples fall at the first frame, about 0.4 seconds and about 0.75 seconds, one in each phase
// of white, red and white. After healing to 0.9 the background has to stay white at a moment when
// it would otherwise be red.
TEST_F(HudTest, LowHealthBlinksTheBarBackground) {
    LoadHudMission();
    Play();
    HUD& u = *hud();
    gm()->RestoreHealth(gm()->maxHealth * 0.2f);
    h.Frames(1);
    const Color white(1.0f), red(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(u.bg_life->color, white);
    h.RunSeconds(0.4f);
    EXPECT_EQ(u.bg_life->color, red);
    h.RunSeconds(0.35f);
    EXPECT_EQ(u.bg_life->color, white);
    gm()->RestoreHealth(gm()->maxHealth * 0.9f);
    h.RunSeconds(0.4f);
    EXPECT_EQ(u.bg_life->color, white);
}

// Seconds are cut off, not rounded, so 59.9 reads 00:59. Minutes never turn into hours and may
// take three digits, as 6000 seconds read 100:00. Negative and infinite times read 00:00.
TEST_F(HudTest, TimerMinutesAndSeconds) {
    LoadHudMission();
    Play();
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"}, {59.9f, "00:59"}, {61.0f, "01:01"}, {3600.0f, "60:00"}, {6000.0f, "100:00"}, {-3.0f, "00:00"},
        {std::numeric_limits<float>::infinity(), "00:00"}};
    for (auto [seconds, text] : cases) {
        hud()->ShowTime(seconds);
        EXPECT_EQ(Text(hud()->lbl_objective_time), text) << seconds;
    }
}

// The number shown and the limit for full can differ. Fast rope always shows 4, yet 3 on board are
// full when the helicopter seats 3 and not when it seats 6. Build shows 1 but compares with the
// seats, so 1 of 3 is not full. Zero seats count as full.
TEST_F(HudTest, SeatsOnBoardAgainstTheModesMaximum) {
    LoadHudMission();
    Play();
    HUD& u = *hud();
    struct Case {
        Mode mode;
        int max, act;
        const char* text;
        bool full;
    };
    const Case cases[] = {
        {Mode::Soldier, 6, 2, "2/6", false},
        {Mode::Soldier, 6, 6, "6/6", true},
        {Mode::Cargo, 1, 1, "1/1", true},
        {Mode::Build, 3, 1, "1/1", false},
        {Mode::DeployFastRope, 6, 3, "3/4", false},
        {Mode::DeployFastRope, 3, 3, "3/4", true},
        {Mode::Soldier, 0, 0, "0/0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UseMode(c.mode);
        // Set before the count is shown, since both the text and the full marker are worked out
        // from it.
        u.SetOnBoardMax(c.max);
        u.ShowOnBoard(c.act);
        EXPECT_EQ(Text(u.lbl_carrying), c.text);
        EXPECT_EQ(Shown(u.cargoFull), c.full);
        EXPECT_EQ(Shown(u.cargoEmpty), !c.full);
    }
    EXPECT_TRUE(u.carrying->parent()->activeSelf()) << "a cargo helicopter shows its seats";
}

// Two rocket mounts of 8, one of them empty, add up to 8 of 16, so the bar stands at 0.5. The
// launcher with a maximum of 0 must give a fill of 0 and not the result of dividing zero by zero.
TEST_F(HudTest, AmmunitionPerWeaponType) {
    LoadHudMission();
    Play();
    HUD& u = *hud();
    Mount(W::Rocket, 8, 8);
    test::FakeWeapon* podB = Mount(W::Rocket, 8, 0);
    // This type is shown on the gatling indicator, as the cases below expect.
    test::FakeWeapon* gun = Mount(W::M60, 200, 0);
    Mount(W::TOW, 0, 0);
    // The weapons were added after the HUD was set up, so it has to gather the types and their
    // maximums again.
    u.CollectAmmoTypes();
    EXPECT_EQ(u.MaxAmmo().at(W::Rocket), 16) << "mounts of one type make one indicator";
    EXPECT_EQ(u.MaxAmmo().size(), 3u);
    h.Frames(1);
    struct Case {
        const char* name;
        Ref<Image> image;
        float fill;
        Color tint;
        bool empty;
    };
    const Case cases[] = {
        {"rockets", u.rockets, 0.5f, u.yellow, false},
        {"gatling", u.gatling, 0.0f, u.red, true},
        {"tow", u.tow, 0.0f, u.red, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.image);
        EXPECT_TRUE(c.image->gameObject().parent()->parent()->activeSelf()) << "a mounted type shows its group";
        EXPECT_FLOAT_EQ(c.image->fillAmount, c.fill);
        EXPECT_FALSE(std::isnan(c.image->fillAmount));
        EXPECT_EQ(c.image->color, c.tint);
        // The first child of the bar is the marker for an empty weapon. Its group, which is hidden
        // for types not mounted, lies two levels above.
        EXPECT_EQ(c.image->gameObject().children().front()->activeSelf(), c.empty);
    }
    EXPECT_FALSE(u.minigun->gameObject().parent()->parent()->activeSelf()) << "an unmounted type stays hidden";
    EXPECT_GT(u.rockets->gameObject().parent()->parent()->GetComponent<RectTransform>()->anchoredPosition.x,
              u.gatling->gameObject().parent()->parent()->GetComponent<RectTransform>()->anchoredPosition.x)
        << "shown groups sit side by side in type order";

    // Only the mounts change here and the HUD notices by itself in the next frame: 150 of 200 is
    // 0.75, and the second pod brings the rockets to 16 of 16.
    gun->current = 150;
    podB->current = 8;
    h.Frames(1);
    EXPECT_FLOAT_EQ(u.gatling->fillAmount, 0.75f);
    EXPECT_FALSE(u.gatling->gameObject().children().front()->activeSelf()) << "refilled: the empty marker goes";
    EXPECT_EQ(u.rockets->color, u.green);

    // With the marker turned off, emptying the gun again must leave it hidden.
    u.ShowWeaponEmpty(false);
    gun->current = 0;
    h.Frames(1);
    EXPECT_FALSE(u.gatling->gameObject().children().front()->activeSelf());
}

// The count is held to the maximum, so 2 touched of 1 reads 1/1 with a full bar. With no
// checkpoints in the mission the count becomes 0 as well, and the whole group is hidden.
TEST_F(HudTest, FuelAndCheckpointShare) {
    LoadHudMission();
    Play();
    HUD& u = *hud();
    struct Case {
        int touched, all;
        float fill;
        const char* text;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, 0.0f, "0/0", false}, {1, 0, 0.0f, "0/0", false}, {1, 2, 0.5f, "1/2", true},
        {3, 3, 1.0f, "3/3", true},  {2, 1, 1.0f, "1/1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gm()->touchedcheckp = c.touched;
        gm()->allcheckp = c.all;
        h.Frames(1);
        EXPECT_FLOAT_EQ(u.pb_checkpoints->fillAmount, c.fill);
        EXPECT_EQ(Text(u.lbl_checkpoints), c.text);
        EXPECT_EQ(Shown(u.checkpoints), c.shown);
    }
    User::SetLifes(4);
    h.Frames(1);
    EXPECT_EQ(Text(u.lbl_fuel), "4");
    EXPECT_FLOAT_EQ(u.pb_fuel->fillAmount, 4.0f / User::MaxLifes);
}

// The two directions run at different speeds. Up from 100 to 350, 0.625 seconds reach 225, half of
// the way, so it takes about 1.25 seconds. Down again, 0.3 seconds lose about 120 of the 250, so
// it takes about half as long. The tolerances allow for a frame more or less.
TEST_F(HudTest, CoinsCountInRealTime) {
    LoadHudMission();
    Play();
    HUD& u = *hud();
    User::coins = 100;
    u.ShowCoins();
    EXPECT_EQ(Text(u.coinLabel), "100");
    User::coins = 350;
    Time::SetTimeScale(0.0f);  // the count runs while the game is paused
    h.RunSeconds(0.625f);
    EXPECT_NEAR(std::stof(Text(u.coinLabel)), 225.0f, 4.0f);
    h.RunSeconds(0.7f);
    EXPECT_EQ(Text(u.coinLabel), "350");
    User::coins = 100;
    h.RunSeconds(0.3f);
    EXPECT_NEAR(std::stof(Text(u.coinLabel)), 230.0f, 8.0f);
    h.RunSeconds(0.4f);
    EXPECT_EQ(Text(u.coinLabel), "100");
}

TEST_F(HudTest, TopLayerOnlyWithoutPauseOrEndScreens) {
    LoadHudMission();
    Play();
    HUD& u = *hud();
    PopupLayer& p = *popups();
    EXPECT_TRUE(u.IsTopLayer());
    GameObject* stand = h.engine().Find("/Camera");
    for (Ref<GameObject>* slot : {&p.pauseGUI, &p.missionCompletedGUI, &p.missionFailedGUI, &p.congratPopupGUI}) {
        *slot = Ref<GameObject>(stand);
        EXPECT_FALSE(u.IsTopLayer());
        // Emptied before the next turn, so that each slot is tested on its own.
        slot->reset();
    }
    for (Ref<GameObject>* slot : {&p.dialogGUI, &p.checkpointGUI, &p.waitGUI}) {
        *slot = Ref<GameObject>(stand);
        EXPECT_TRUE(u.IsTopLayer()) << "other popups leave the HUD on top";
        slot->reset();
    }
}

TEST_F(HudTest, PauseOpensThePauseSlotOnlyInPlayAndOnTop) {
    LoadHudMission();
    // Closing the popup is followed by restoring the time scale, since pausing had set it to 0 and
    // the next steps need time to run.
    auto closePause = [&] {
        popups()->ClosePauseGUI();
        Time::SetTimeScale(1.0f);
    };
    hud()->OnPause();
    EXPECT_FALSE(popups()->HasPauseGUI()) << "no pause before play starts";
    Play();
    ControlManager::ControlManagerUpdateInput = true;
    // The pause button and the back button of the pad both pause.
    hud()->btn_pause->Submit();
    EXPECT_TRUE(popups()->HasPauseGUI());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    closePause();
    // The pad's buttons are not accepted again at once, so some time passes before the next one is
    // sent.
    h.RunSeconds(0.2f);
    ControlManager::OnButtonPressed.Send(ControlManager::eControlButton::PAUSE);
    EXPECT_TRUE(popups()->HasPauseGUI());
    closePause();
    // Fills the slot of an end screen, after which neither the back button nor a direct call may
    // open the pause screen.
    popups()->missionCompletedGUI = Ref<GameObject>(h.engine().Find("/Camera"));
    h.RunSeconds(0.2f);
    ControlManager::OnButtonPressed.Send(ControlManager::eControlButton::BACK);
    hud()->OnPause();
    EXPECT_FALSE(popups()->HasPauseGUI()) << "an end screen keeps the HUD from pausing";
    popups()->missionCompletedGUI.reset();
}

TEST_F(HudTest, PauseButtonIsAThumbClearTouchTarget) {
    LoadHudMission();
    Play();
    // The bounds are read after a frame, once the layout has placed the button.
    h.Frames(1);
    const UiRect box = hud()->btn_pause->gameObject().GetComponent<RectTransform>()->ScreenBounds();
    EXPECT_GE(box.size.x, 88.0f);
    EXPECT_GE(box.size.y, 88.0f);
    // Screen y grows upwards here, so the lower edge must be at 540 or more, in the top quarter of
    // 720. The right edge keeps at least 32 from the side of the screen.
    EXPECT_GE(box.min.y, 720.0f * 0.75f) << "in the top band, away from the thumbs";
    EXPECT_LE(box.max().x, 1280.0f - 32.0f);
}

}  // namespace

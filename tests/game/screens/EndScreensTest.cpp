/*
 * Tests what follows the end of a mission: the completed, failed, congratulation and tutorial
 * screens, the payment, and where their buttons lead. The fixture puts mission 1 in play, and a
 * test ends it by flying, by reporting the soldiers saved or by a crash, or hands a made-up Result
 * straight to the popup layer. Scene loads are recorded by name, so a button is judged by what it
 * loaded. User, Time, ControlManager and MissionCheckpoints hold static state that outlives a
 * scene, so tests set the values they rely on and TearDown restores some of them.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Autopilot.h"
#include "FreshProfile.h"
#include "GameTypes.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "game/helicopter/ControlManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/localisation/Localization.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/rescue/MissionCheckpoints.h"
#include "game/rescue/SafeZone.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/screens/CongratPopupGUI.h"
#include "game/screens/DialogGUI.h"
#include "game/screens/MenuLayer.h"
#include "game/screens/MissionCompletedGUI.h"
#include "game/screens/MissionFailedGUI.h"
#include "game/screens/PadNavigator.h"
#include "game/screens/PopupLayer.h"
#include "game/screens/TutorialSuccessGUI.h"
#include "input/Input.h"
#include "map/MapLoader.h"
#include "physics/PhysicsSystem.h"
#include "render/Font.h"
#include "render/FontLibrary.h"
#include "render/scene/RenderSystem.h"
#include "store/KeyValueStore.h"
#include "ui/UiSystem.h"

using namespace sky;

namespace {

// Mission 1 as the game loads it, in play, with the real popup layer and its end screens.
class EndScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        RegisterGameTypes(h.engine().types());
        MapLoader::Install(h.engine());
        h.engine().AddSystem(&visibility);
        h.engine().AddSystem(&ui);
        PadNavigator::events = &ui.events();
        h.engine().SetSceneList({{1, "Menu", "scenes/Menu.json"}, {3, "Mission1", "maps/Mission1.tmj"}});
        ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[1]).message(), "");
        // Hooked up after the first load, so loads holds only what the test itself caused.
        h.engine().onSceneLoaded = [this](const SceneEntry& e) { loads.push_back(e.name); };
        h.Frames(1);
        ASSERT_NE(gm(), nullptr);
        gm()->PlayFromHangar();
        h.Frames(1);
        ASSERT_EQ(gm()->State, eState::inprogress);
        ControlManager::ControlManagerUpdateInput = true;
    }
    void TearDown() override {
        // The hook captures this fixture, so it is cleared before the engine is taken apart.
        h.engine().onSceneLoaded = nullptr;
        h.engine().RemoveSystem(&visibility);
        h.engine().Reset();
        PadNavigator::events = nullptr;
        h.engine().RemoveSystem(&ui);
        MissionCheckpoints::Clear();
        Time::SetTimeScale(1.0f);
        // A level change leaves the control manager deaf for a second; the next test starts awake.
        ControlManager::sleep = 0.0f;
        ControlManager::ResetButtons();
    }

    GameManager* gm() { return GameManager::Current(); }
    PopupLayer* popups() { return dynamic_cast<PopupLayer*>(CGame::popupLayer.get()); }
    // Counts a screen as open only if its object is active along with its parents; a filled slot
    // with a hidden object gives null, the same as an empty one.
    template <class T> T* open(const Ref<GameObject>& slot) {
        GameObject* o = slot.get();
        return o && o->activeInHierarchy() ? o->GetComponent<T>() : nullptr;
    }
    MissionCompletedGUI* completed() { return open<MissionCompletedGUI>(popups()->missionCompletedGUI); }
    MissionFailedGUI* failed() { return open<MissionFailedGUI>(popups()->missionFailedGUI); }

    // The soldiers' delivery as the unloading cabin reports it; the helicopter stands on the base pad.
    void DeliverEverySoldier() {
        // Reports every soldier without a flight. With the helicopter on the base pad this is
        // enough to win the mission.
        for (const Ref<GameObject>& s : *gm()->soldiers) gm()->SoldierSaved(*s);
    }
    // Ten times the full health is taken at once, so a maximum of 100 loses 1000 and the current
    // health makes no difference.
    void Crash() { gm()->helicopter->AddHealth(-10.0f * gm()->maxHealth, eDeathType::crash); }
    // Waits out the controller's second before the end screen, and the screen's back lock.
    void RunUntil(const std::function<bool()>& done, float seconds) {
        // Counts in frames of a sixtieth, so 2 seconds allow at most 120, and stops as soon as
        // done() holds. Running out of time is not reported, so callers check the screen
        // themselves.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) h.Frames(1);
    }
    // The result of a first completion of any mission, as the controller hands it over.
    static Result FirstWin(int level, float reward) {
        Result r;
        r.mission = *GameSettings::GetMission(level);
        r.ElapsedTime = 75.0f;
        r.BestTime = 75.0f;
        r.rewardStars = 2;
        r.coins = reward;
        return r;
    }
    void Press(ControlManager::eControlButton button) {
        // Switched on again before each press, as a level change can leave the control manager
        // asleep. The button is then sent straight to the listeners, without a key or pad.
        ControlManager::ControlManagerUpdateInput = true;
        ControlManager::OnButtonPressed.Send(button);
        h.Frames(1);
    }
    void Back() { Press(ControlManager::eControlButton::BACK); }

    test::Harness h;
    test::FreshProfile profile;
    KeyValueStore* store = profile.store();
    GameSettings tables;
    PhysicsSystem physics;
    // Soldiers wake when a camera sees them; this works out who is seen, without drawing.
    RenderSystem visibility{nullptr};
    FontLibrary fonts{FontLibrary::DefaultDirectory()};
    UiSystem ui{fonts};
    std::vector<std::string> loads;
};

// Flies the whole mission on simulated input and then checks when the result appears and what it
// says, down to the stars and the clock.
TEST_F(EndScreensTest, AFlownWinOpensTheCompletedScreenASecondLater) {
    Autopilot pilot{false};
    // Gives up after 18000 frames, five minutes of flight, so that a pilot who gets stuck fails
    // the check below instead of hanging the test.
    for (int i = 0; i < 60 * 300 && gm()->State == eState::inprogress; ++i) {
        Input::BeginFrame();
        // The pilot writes its input after BeginFrame has opened the new input frame and before
        // the engine's frame reads it.
        pilot.Drive();
        h.engine().Frame(1.0f / 60.0f);
    }
    ASSERT_EQ(gm()->State, eState::success) << "the autopilot wins mission 1";
    EXPECT_EQ(completed(), nullptr);
    // The two waits bracket the delay: at 0.9 seconds the screen must still be missing, at 1.1 it
    // must be there.
    h.RunSeconds(0.9f);
    EXPECT_EQ(completed(), nullptr) << "not before its second";
    h.RunSeconds(0.2f);
    MissionCompletedGUI* c = completed();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->stars[0]->activeSelf());
    EXPECT_FALSE(c->stars[1]->activeSelf()) << "mission 1 has no time limit to beat";
    EXPECT_TRUE(c->stars[2]->activeSelf()) << "never continued from a checkpoint";
    EXPECT_TRUE(c->Completed->activeSelf());
    EXPECT_TRUE(c->NoDeath->activeSelf());
    EXPECT_FALSE(c->TimeLimit->activeSelf());
    EXPECT_FALSE(c->UnlockPanel->activeSelf()) << "mission 1 unlocks nothing";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the mission stands still behind its result";
    // Whole seconds are cut, not rounded: 125.7 becomes 125 and reads 02:05. The label is searched
    // for the clock because it may hold other words too.
    const int s = static_cast<int>(gm()->elapsedTime);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", s / 60, s % 60);
    EXPECT_NE(c->time->text.find(clock), std::string::npos) << c->time->text;
    EXPECT_EQ(c->rewardCaption->text, Localization::Localize("REWARD"));
}

// A win pays twice, once from the controller and once from the screen, so 100 coins and a reward
// of 60 end at 220. Opening the same result again must not add a third payment.
TEST_F(EndScreensTest, TheSecondPaymentLandsInTheProfileOncePerWin) {
    const int before = User::coins;
    const int reward = static_cast<int>(GameSettings::GetMission(1)->RewardComplete);
    DeliverEverySoldier();
    RunUntil([&] { return completed() != nullptr; }, 5.0f);
    MissionCompletedGUI* c = completed();
    ASSERT_NE(c, nullptr) << "delivering every soldier on the base pad wins";
    // Loads the profile again before looking at the coins, so the check is on what was saved and
    // not on a value left in memory.
    ASSERT_TRUE(User::Load());
    EXPECT_EQ(User::coins, before + 2 * reward) << "the controller's payment and the screen's";

    // Tries both ways in which the same result can come back, a direct Init and another request to
    // the popup layer.
    c->Init(gm()->result);
    popups()->ShowMissionCompletedGUI(gm()->result);
    h.Frames(2);
    ASSERT_TRUE(User::Load());
    EXPECT_EQ(User::coins, before + 2 * reward) << "a re-Init or a second opening pays nothing more";
    // Leaves time for the count to run to its end before the label is read.
    h.RunSeconds(1.0f);
    EXPECT_EQ(completed()->reward->text, std::to_string(2 * reward)) << "the screen shows the doubled reward";
}

TEST_F(EndScreensTest, TheRewardCountsUpAtARateSetByItsSize) {
    struct Case {
        float reward;
        float seconds;  // to reach twice the reward
    };
    // Each total is twice the reward, so the rates differ widely: 800 in 2 seconds is 400 a
    // second, 1000 in a quarter is 4000, and 12000 in 0.6 is 20000.
    const Case cases[] = {{400.0f, 2.0f}, {500.0f, 0.25f}, {6000.0f, 0.6f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reward);
        popups()->ShowMissionCompletedGUI(FirstWin(1, k.reward));
        MissionCompletedGUI* c = completed();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->reward->text, "0");
        // Rounded, because a float product just under a whole number would otherwise lose a frame.
        // The cases give 120, 15 and 36 frames.
        const int frames = static_cast<int>(std::lround(k.seconds * 60.0f));
        // Stops two frames short, where the count must be past four fifths but not finished. For
        // 500 that is frame 13 of 15, about 866 of 1000. Three more frames pass the end by one,
        // and the total must then stand exactly.
        h.Frames(frames - 2);
        EXPECT_LT(std::stoi(c->reward->text), static_cast<int>(2 * k.reward));
        EXPECT_GT(std::stoi(c->reward->text), static_cast<int>(2 * k.reward * 0.8f));
        h.Frames(3);
        EXPECT_EQ(c->reward->text, std::to_string(static_cast<int>(2 * k.reward)));
        // Closed so that the next case opens a screen that counts from 0 again.
        popups()->CloseMissionCompletedGUI();
    }
}

TEST_F(EndScreensTest, AFirstWinShowsWhatItUnlockedInTurnAndAReplayDoesNot) {
    // Mission 4 opens the NH90 and the door minigun.
    popups()->ShowMissionCompletedGUI(FirstWin(4, 135.0f));
    MissionCompletedGUI* c = completed();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->UnlockPanel->activeSelf());
    EXPECT_FALSE(c->WalletPanel->activeSelf());
    EXPECT_TRUE(User::IsJustLevelUp);
    const std::string heli = Localization::Localize("NH90"), gun = Localization::Localize("WEAPON_name_3");
    EXPECT_EQ(c->UnlockName->text, heli);
    EXPECT_EQ(c->UnlockImage->sprite, "Unlocks/NH90");
    // The picture changes at each full second, so the looks at 0.9, 1.1 and 2.1 seconds fall on
    // the helicopter, the gun and the helicopter again.
    h.RunSeconds(0.9f);
    EXPECT_EQ(c->UnlockName->text, heli);
    h.RunSeconds(0.2f);
    EXPECT_EQ(c->UnlockName->text, gun);
    EXPECT_EQ(c->UnlockImage->sprite, "Unlocks/MinigunDoorMounted");
    h.RunSeconds(1.0f);
    EXPECT_EQ(c->UnlockName->text, heli) << "and back, a second of real time each";

    Result replay = FirstWin(4, 34.0f);
    // This flag alone turns the result into a replay: the unlock panel gives way to the wallet and
    // the caption changes.
    replay.completedBefore = true;
    // Cleared first, so that finding it true below proves this opening set it.
    User::IsJustLevelUp = false;
    popups()->ShowMissionCompletedGUI(replay);
    EXPECT_FALSE(c->UnlockPanel->activeSelf());
    EXPECT_TRUE(c->WalletPanel->activeSelf());
    EXPECT_EQ(c->wallet->text, std::to_string(User::coins));
    EXPECT_TRUE(User::IsJustLevelUp) << "a replay still counts the level's unlocks";
    EXPECT_EQ(c->rewardCaption->text, Localization::Localize("REPLAY_REWARD"));

    popups()->ShowMissionCompletedGUI(FirstWin(1, 60.0f));
    EXPECT_FALSE(User::IsJustLevelUp) << "mission 1 unlocks nothing";

    // Every named sprite must have a picture among the assets, also for unlocks that no test here
    // opens, so a misspelt name is caught.
    for (const auto* sprites : {&c->Helicopters, &c->Weapons})
        for (const std::string& sprite : *sprites) {
            if (sprite.empty()) continue;  // the types that never unlock
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SKYHOOK_ASSETS) / "Sprites" / (sprite + ".png")))
                << sprite;
        }
}

TEST_F(EndScreensTest, APadReachesTheMainActionFirst) {
    using B = ControlManager::eControlButton;
    // After mission 37 the next button only writes a log line, which shows which button took the
    // press without leaving the scene.
    popups()->ShowMissionCompletedGUI(FirstWin(37, 100.0f));
    h.RunSeconds(0.2f);
    Press(B::OK);  // the first press only focuses
    EXPECT_FALSE(h.log().ContainsPart("no more missions"));
    Press(B::OK);
    EXPECT_TRUE(h.log().ContainsPart("no more missions")) << "next was focused first";
    popups()->CloseMissionCompletedGUI();

    Crash();
    RunUntil([&] { return failed() != nullptr; }, 2.0f);
    ASSERT_NE(failed(), nullptr);
    Press(B::OK);  // focuses restart
    // One step away and one back must end on restart again, so the confirm that follows reloads
    // the mission.
    Press(B::LEFT);
    Press(B::RIGHT);
    Press(B::OK);
    h.RunSeconds(1.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Mission1"}) << "restart, the main action without a checkpoint";
}

// Three ways in which next has nowhere to go. Each writes its own log line, so a line left by an
// earlier case cannot satisfy a later one, and none of them loads a scene or closes the result.
TEST_F(EndScreensTest, NextLogsAndStaysWithoutAnOpenNextMission) {
    struct Case {
        int level;
        const char* line;
    };
    const Case cases[] = {{37, "no more missions"}, {5, "not locked"}, {1, "mission 2 is not in this build"}};
    // The cases rest on this value: mission 2, after mission 1, is within reach but not in the
    // scene list, while mission 6, after mission 5, lies beyond it.
    ASSERT_EQ(User::ActLevel, 2);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        popups()->ShowMissionCompletedGUI(FirstWin(k.level, 100.0f));
        h.RunSeconds(0.2f);
        completed()->btn_next->Submit();
        EXPECT_TRUE(h.log().ContainsPart(k.line));
        h.RunSeconds(1.0f);
        EXPECT_TRUE(loads.empty());
        EXPECT_NE(completed(), nullptr) << "the screen stays";
    }
}

// Leaves a won mission by the menu button, by back and by restart, and expects a single load each
// time, even when restart is pressed twice.
TEST_F(EndScreensTest, MenuOpensTheMapAndRestartReloadsOnce) {
    struct Case {
        const char* name;
        std::function<void()> press;
        std::vector<std::string> loads;
    };
    const Case cases[] = {
        {"menu", [this] { completed()->btn_menu->Submit(); }, {"Menu"}},
        {"back", [this] { Back(); }, {"Menu"}},
        {"restart",
         [this] {
             completed()->btn_restart->Submit();
             if (MissionCompletedGUI* again = completed()) again->btn_restart->Submit();  // a double tap
         },
         {"Mission1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        loads.clear();
        // The menu cases end in the menu, so the next one needs mission 1 loaded and in play
        // again. That load passes through the hook too, hence the second clear.
        if (h.engine().activeSceneName() != "Mission1") {
            ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[1]).message(), "");
            h.Frames(1);
            gm()->PlayFromHangar();
            h.Frames(1);
            loads.clear();
        }
        User::ShowMissionSelect = false;
        DeliverEverySoldier();
        RunUntil([&] { return completed() != nullptr; }, 5.0f);
        ASSERT_NE(completed(), nullptr);
        // Waits out the screen's short lock before the button is pressed.
        h.RunSeconds(0.2f);
        k.press();
        h.RunSeconds(1.0f);
        EXPECT_EQ(loads, k.loads);
        // The result screen had stopped time, so this also shows that the halt does not carry over
        // into the scene just loaded.
        EXPECT_FLOAT_EQ(Time::timeScale(), k.loads[0] == "Menu" ? 0.1f : 1.0f) << "the new scene's own speed";
        if (k.loads[0] == "Menu") {
            auto* menu = dynamic_cast<MenuLayer*>(CGame::menuLayer.get());
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(menu->selectMissionGUI) << "the menu opens on the mission map";
        } else {
            ASSERT_NE(gm(), nullptr);
            EXPECT_EQ(gm()->State, eState::waitToStart) << "a fresh run starts in the hangar";
        }
    }
}

TEST_F(EndScreensTest, TheLastMissionCongratulatesOnceInsteadOfLeaving) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop press a different button of whichever screen is open
        // in that turn.
        Ref<Button> MissionCompletedGUI::*button;
        std::vector<std::string> loads;  // the restart's reload was asked for before
        std::vector<std::string> afterOk;
    };
    const Case cases[] = {
        {"next", &MissionCompletedGUI::btn_next, {}, {}},  // mission 37 is not in this scene list
        {"menu", &MissionCompletedGUI::btn_menu, {}, {"Menu"}},
        {"restart", &MissionCompletedGUI::btn_restart, {"Mission1"}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        loads.clear();
        if (h.engine().activeSceneName() != "Mission1") {
            ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[1]).message(), "");
            h.Frames(1);
            loads.clear();
        }
        // The popup needs the profile at the last mission and not yet congratulated; both are
        // static and set again each turn, since the popup marks itself as shown.
        User::ActLevel = 37;
        User::SetGetCongratPopup(false);
        popups()->ShowMissionCompletedGUI(FirstWin(36, 80.0f));
        h.RunSeconds(0.2f);
        (completed()->*k.button)->Submit();
        EXPECT_TRUE(User::GetCongratPopup());
        // The congratulation takes the place of the completed screen, so that one must be gone
        // while the popup is open.
        EXPECT_EQ(completed(), nullptr);
        EXPECT_NE(open<CongratPopupGUI>(popups()->congratPopupGUI), nullptr);
        h.RunSeconds(1.0f);
        EXPECT_EQ(loads, k.loads);
        CongratPopupGUI* congrat = open<CongratPopupGUI>(popups()->congratPopupGUI);
        if (!congrat) continue;  // the restart's reload went ahead
        // No closing credits yet: its OK goes the way the player chose.
        congrat->btn_ok->Submit();
        h.RunSeconds(1.0f);
        // loads is not cleared after the button, so it covers the whole turn: for menu it is empty
        // before OK and holds one "Menu" after it.
        EXPECT_EQ(loads, k.afterOk);
    }
    // Shown once: the next win of the last mission goes on as usual.
    loads.clear();
    // The flag set in the loop is still on, so the same win now opens no popup and the menu button
    // leaves directly.
    popups()->ShowMissionCompletedGUI(FirstWin(36, 80.0f));
    h.RunSeconds(0.2f);
    completed()->btn_menu->Submit();
    EXPECT_EQ(popups()->congratPopupGUI.get(), nullptr);
    h.RunSeconds(1.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

TEST_F(EndScreensTest, ACrashOpensTheFailedScreenWithItsReasonAndRestartsAtOnce) {
    Crash();
    ASSERT_EQ(gm()->State, eState::failed);
    h.RunSeconds(0.9f);
    EXPECT_EQ(failed(), nullptr);
    h.RunSeconds(0.2f);
    MissionFailedGUI* f = failed();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lbl_deathType->text, Localization::Localize("MISSION_FAILED_crash"));
    // Checked separately, because the line above would also hold if the lookup itself had given
    // N/A.
    EXPECT_NE(f->lbl_deathType->text, "N/A");
    EXPECT_FALSE(f->btn_checkpoint->gameObject().activeSelf()) << "no checkpoint was taken";
    // Without a checkpoint there is no confirming dialog: the press leads straight to one reload.
    f->btn_restart->Submit();
    EXPECT_EQ(popups()->dialogGUI.get(), nullptr) << "nothing to lose, so no question";
    h.RunSeconds(1.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Mission1"});
}

TEST_F(EndScreensTest, AfterACheckpointTheLastCheckpointPutsTheHelicopterBackInPlay) {
    SafeZone* checkpoint = nullptr;
    // The loop does not stop at a match, so the last zone that is both flagged and tagged as a
    // checkpoint is used.
    for (SafeZone* z : h.engine().FindObjectsOfType<SafeZone>(true))
        if (z->isCheckpoint && z->gameObject().CompareTag("Checkpoint")) checkpoint = z;
    ASSERT_NE(checkpoint, nullptr);
    checkpoint->SaveState();
    MissionCheckpoints::HasSavedOnCheckpoint = true;  // as the checkpoint screen records it
    // Copied right after SaveState, as the place where the helicopter must reappear once the crash
    // is undone.
    const glm::vec3 at = gm()->checkPoint;
    h.RunSeconds(0.5f);
    Crash();
    RunUntil([&] { return failed() != nullptr; }, 2.0f);
    MissionFailedGUI* f = failed();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->btn_checkpoint->gameObject().activeSelf());
    h.RunSeconds(0.2f);

    f->btn_restart->Submit();
    DialogGUI* ask = open<DialogGUI>(popups()->dialogGUI);
    ASSERT_NE(ask, nullptr) << "a restart would lose the checkpoint, so it asks";
    EXPECT_EQ(ask->titleLabel->text, Localization::Localize("RESTART_TITLE"));
    EXPECT_EQ(ask->descriptionLabel->text, Localization::Localize("RESTART_DESC_CP"));
    // Yes is the answer that cancels here: the dialog closes, the failed screen stays and no scene
    // is loaded.
    ask->OnYes();  // "back"
    h.Frames(2);
    EXPECT_EQ(popups()->dialogGUI.get(), nullptr);
    EXPECT_NE(failed(), nullptr);

    failed()->btn_checkpoint->Submit();
    h.Frames(2);
    EXPECT_EQ(failed(), nullptr);
    EXPECT_EQ(gm()->State, eState::inprogress);
    // Going back to a checkpoint counts as a continue, unlike going on in place, which leaves the
    // count at 0.
    EXPECT_EQ(gm()->continues, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    const glm::vec3 heli = gm()->helicopter->gameObject().position();
    EXPECT_NEAR(heli.x, at.x, 0.5f);
    // Height is given more room than the 0.5 allowed sideways, as two frames have already run
    // since the helicopter was put back.
    EXPECT_NEAR(heli.y, at.y, 1.5f);
    // Two more seconds of flight show that the crash does not catch up with the restored
    // helicopter.
    h.RunSeconds(2.0f);
    EXPECT_EQ(gm()->State, eState::inprogress) << "it flies on";
    EXPECT_TRUE(gm()->isHeliAlive);
    EXPECT_TRUE(loads.empty());
}

TEST_F(EndScreensTest, ContinueGoesOnInPlaceWithAFreshHelicopter) {
    Crash();
    RunUntil([&] { return failed() != nullptr; }, 2.0f);
    ASSERT_NE(failed(), nullptr);
    // Called directly and not through a button, since only its effect on the mission is under
    // test.
    failed()->ContinueGame();
    h.Frames(2);
    EXPECT_EQ(failed(), nullptr);
    EXPECT_EQ(gm()->State, eState::inprogress);
    EXPECT_TRUE(gm()->isHeliAlive);
    EXPECT_FALSE(gm()->helicopter->IsKilled());
    EXPECT_EQ(gm()->continues, 0) << "continuing in place is not a checkpoint reload";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(EndScreensTest, TheTutorialSuccessLeadsToTheMissionMap) {
    Result r;
    // Only the mission is filled in, with level 0; time, stars and coins keep their defaults.
    r.mission = *GameSettings::GetMission(0);
    popups()->ShowTutorialSuccessGUI(r);
    ASSERT_TRUE(popups()->IsTutorialSuccessOpen());
    h.RunSeconds(0.2f);
    // Turned off first, so that finding it on after the back press shows that leaving this screen
    // asks the menu for the mission map.
    User::ShowMissionSelect = false;
    Back();
    EXPECT_TRUE(User::ShowMissionSelect);
    h.RunSeconds(1.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

}  // namespace

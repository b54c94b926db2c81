/*
 * Runs the game root inside a test engine: scenes come from JSON, the harness steps frames or
 * seconds, and results are read from the active scene, the clock, the log, the key-value store and
 * two fakes that count calls. The fixture registers component types and the popup template first,
 * because scenes refer to them by name. CGame, User, Time and TimeScaling keep static state, so
 * set-up clears some of it and tests set what they depend on. The quality rule and the angle
 * helper are pure functions and are tested without an engine.
 */
#include <gtest/gtest.h>

#include "FreshProfile.h"
#include "Harness.h"
#include "core/Resources.h"
#include "ui/RegisterUiTypes.h"
#include "core/Templates.h"
#include "core/TypeRegistry.h"
#include "game/localisation/LocalisationTypes.h"
#include "game/platform/PlatformTypes.h"
#include "audio/AudioTypes.h"
#include "game/audio/GameAudioTypes.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/GameSettings.h"
#include "game/root/IMissionController.h"
#include "game/root/IPopupLayer.h"
#include "game/root/RootTypes.h"
#include "game/root/TimeScaling.h"
#include "game/root/Util.h"
#include "game/screens/ScreensTypes.h"
#include "render/scene/RegisterRenderTypes.h"
#include "store/KeyValueStore.h"

using namespace sky;

namespace {

// A scene's mission controller and popup layer as the root sees them, recording calls.
struct FakeMission : Component, IMissionController {
    // A running mission that is no tutorial is the case in which losing focus pauses; tests change
    // these flags to leave it.
    bool inProgress = true, tutorial = false;
    int inits = 0;
    void Init() override { ++inits; }
    bool IsInProgress() const override { return inProgress; }
    bool IsTutorialMission() const override { return tutorial; }
    void DestroyMusic() override {}
    void StartTutorialPlay() override {}
    void PlayFromHangar() override {}
};
struct FakePopup : Component, IPopupLayer {
    int pauses = 0, loadings = 0;
    void Init() override {}
    void ShowLoadingGUI() override { ++loadings; }
    void ShowPauseGUI() override { ++pauses; }
    // Nothing resets the count, so after one pause this fake reports an open pause screen for the
    // rest of its life.
    bool IsPauseGUIOpen() const override { return pauses > 0; }
};

class RootFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SKYHOOK_ASSETS);
        auto& types = h.engine().types();
        RegisterRootTypes(types);
        RegisterPlatformTypes(types);
        RegisterAudioTypes(types);
        RegisterGameAudioTypes(types);
        // The release scenes draw a backdrop and show screens.
        RegisterRenderTypes(types);
        RegisterUiTypes(types);
        RegisterLocalisationTypes(types);
        RegisterScreensTypes(types);
        types.Add<FakeMission>("FakeMission");
        types.Add<FakePopup>("FakePopup");
        // An empty message means success. Comparing the text instead of a flag puts the engine's
        // own error into the test output.
        ASSERT_EQ(h.engine().templates().Define("Popup", nlohmann::json::parse(R"({"name": "Popup", "components": [{"type": "FakePopup"}]})")).message(), "");
        h.engine().SetSceneList({{0, "Start", "scenes/Start.json"}, {1, "Menu", "scenes/Menu.json"}});
        // Statics outlive a test: the name set by the quality test would otherwise steer detection
        // in the next one.
        CGame::gpuName.clear();
        // A negative base is no real step, which lets the pausing test have its own 0.02 taken as
        // the base.
        TimeScaling::BaseFixedTimeStep = -1.0f;
    }
    void TearDown() override {
        // Members die in reverse order, so h would go last, after tables and profile. Resetting
        // the engine here happens while both still exist.
        h.engine().Reset();
    }
    // A mission-like scene: a root, a popup layer and a controller at /GameManager.
    void LoadMission(bool tutorial = false) {
        // A failed ASSERT in a helper leaves the helper alone; the calling test carries on.
        ASSERT_TRUE(h.LoadScene(R"({"name": "Mission1", "objects": [
            {"name": "GameRoot", "components": [{"type": "CGame", "p_PopupLayer": "Popup"}]},
            {"name": "GameManager", "components": [{"type": "FakeMission"}]}]})", 3));
        // Set after the load, so code that runs during loading still sees an ordinary mission.
        mission()->tutorial = tutorial;
    }
    // Looked up afresh on each call, because loading another scene replaces the object and a
    // stored pointer would dangle.
    FakeMission* mission() { return h.engine().Find("/GameManager")->GetComponent<FakeMission>(); }
    FakePopup* popup() { return dynamic_cast<FakePopup*>(CGame::popupLayer.get()); }

    test::Harness h;
    GameSettings tables;
    test::FreshProfile profile;
    // Has to stay below profile: members are initialised in order of declaration, and this one
    // calls into it.
    KeyValueStore* store = profile.store();
};

}  // namespace

// The levels don't rise with the model number, so the bands can't be merged into one threshold:
// Adreno 418 gives high while 505 and 510 give mid, and Mali-T720 gives mid while T830 gives low.
// Width counts as well, as the 418 drops from high to mid between 1920 and 2560. A name of no
// known family ends at low.
TEST(QualityRule, GpuNamesGiveTheirLevels) {
    struct Case { const char* gpu; int width; eQuality expected; };
    const Case cases[] = {
        {"Adreno (TM) 330", 1920, eQuality::mid},   {"Adreno (TM) 418", 1920, eQuality::high},
        {"Adreno (TM) 418", 2560, eQuality::mid},   {"Adreno (TM) 505", 1080, eQuality::mid},
        {"Adreno (TM) 510", 1080, eQuality::mid},   {"Adreno (TM) 305", 1080, eQuality::low},
        {"Adreno", 1080, eQuality::low},             // no digits reads as 0
        {"Adreno 99999999999999999999999", 1080, eQuality::high},  // saturates, never wraps
        {"PowerVR Rogue Hood", 1080, eQuality::high}, {"PowerVR Rogue G6200", 1080, eQuality::mid},
        {"PowerVR SGX 544", 1080, eQuality::low},    {"Mali-T720", 1080, eQuality::mid},
        {"Mali-T830", 1080, eQuality::low},          {"Mali-T880", 1080, eQuality::high},
        {"Mali-T604", 1080, eQuality::mid},          {"llvmpipe (LLVM 15.0.6, 256 bits)", 1080, eQuality::low},
    };
    for (const Case& c : cases) EXPECT_EQ(CGame::QualityFromGpuName(c.gpu, c.width), c.expected) << c.gpu << " " << c.width;
}

TEST_F(RootFlowTest, StartSceneOpensTheMenuAfterThreeSeconds) {
    ASSERT_EQ(h.engine().LoadSceneNow(h.engine().sceneList()[0]).message(), "");
    // The two runs bracket the delay: 2.9 seconds is still too early, and 3.1 in total is past it.
    h.RunSeconds(2.9f);
    EXPECT_EQ(h.engine().activeSceneName(), "Start");
    EXPECT_TRUE(User::started);  // the first scene start loads the profile
    h.RunSeconds(0.2f);
    EXPECT_EQ(h.engine().activeSceneName(), "Menu");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    // Native calls leave their text in the log, arguments included, which is where the test can
    // see them.
    EXPECT_TRUE(h.log().ContainsPart("ADShowNative(\"102\")"));
    EXPECT_TRUE(h.log().ContainsPart("ADShowNative(\"144\")"));
}

TEST_F(RootFlowTest, QualityIsDetectedOncePerInstallation) {
    CGame::gpuName = "Adreno (TM) 530";
    LoadMission();
    EXPECT_EQ(User::Quality, eQuality::high);
    EXPECT_EQ(store->GetInt("QUALITY_AUTODETECTED"), 1);
    // The physics step follows the quality level: 0.01 at high here, 0.03 at low after the second
    // load.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    User::Quality = eQuality::low;  // the player's own choice
    // The GPU name is unchanged, so detecting again would give high once more; the stored flag is
    // what protects the player's low.
    LoadMission();
    EXPECT_EQ(User::Quality, eQuality::low);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.03f);
}

TEST_F(RootFlowTest, LosingFocusPausesAMissionAndSaves) {
    LoadMission();
    h.Frames(1);
    User::started = true;
    EXPECT_EQ(mission()->inits, 1);
    h.engine().SetFocus(false);
    EXPECT_EQ(popup()->pauses, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(store->Has("saveData"));
}

TEST_F(RootFlowTest, FocusLossInTheTutorialSavesWithoutPausingAndDuringAVideoDoesNothing) {
    LoadMission(/*tutorial=*/true);
    h.Frames(1);
    User::started = true;
    h.engine().SetFocus(false);
    EXPECT_EQ(popup()->pauses, 0);
    EXPECT_TRUE(store->Has("saveData"));
    // Without removing the first save, the check for a missing one below would fail whatever the
    // second focus loss did.
    store->Delete("saveData");
    // Back to an ordinary mission, so the running video is the one reason left for not pausing.
    mission()->tutorial = false;
    User::watchingvideo = true;
    h.engine().SetFocus(false);
    EXPECT_EQ(popup()->pauses, 0);
    EXPECT_FALSE(store->Has("saveData"));
}

TEST_F(RootFlowTest, LevelChangeWaitsAtLeastAFrameThenLoads) {
    LoadMission();
    h.Frames(1);
    CGame::Instance->ChangeApplicationLevel(eApplicationLevel::menu);
    // The loading screen appears within the call itself, while the old scene and its popup layer
    // still exist.
    EXPECT_EQ(popup()->loadings, 1);
    h.Frames(1);
    EXPECT_EQ(h.engine().activeSceneName(), "Mission1");
    h.Frames(10);
    EXPECT_EQ(h.engine().activeSceneName(), "Menu");
}

TEST_F(RootFlowTest, RandomHeliWithNothingOwnedSettlesOnHindOrMoonpod) {
    for (const char* name : {"MenuHind", "MenuMoon"})
        ASSERT_EQ(h.engine().templates().Define(name, {{"name", name}}).message(), "");
    ASSERT_TRUE(h.LoadScene(R"({"name": "X", "objects": [
        {"name": "Storage", "components": [{"type": "Storage", "p_helicopters_menu": [
            {"type": "Hind", "template": "MenuHind"}, {"type": "Moonpod", "template": "MenuMoon"}]}]},
        {"name": "GameRoot", "components": [{"type": "CGame", "layerType": "Menu"}]}]})"));
    ASSERT_TRUE(User::OwnedHelicopters().empty());
    // The choice is random, so it is repeated and checked for membership in the pair, not for one
    // result.
    for (int i = 0; i < 20; ++i) {
        CGame::Instance->RandomHeli();
        GameObject* shown = CGame::Instance->helicopter.get();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->name() == "MenuHind" || shown->name() == "MenuMoon");
    }
}

// The step is base times scale: 0.02 at half speed gives 0.01. At scale 0 the product would be 0,
// so some positive step has to remain. Returning to 0.02 shows that the scaling starts from the
// stored base and not from the last step.
TEST_F(RootFlowTest, PausingThroughTimeScalingKeepsAPositivePhysicsStep) {
    Time::SetFixedDeltaTime(0.02f);
    TimeScaling::TimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    TimeScaling::TimeScale(0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
    TimeScaling::TimeScale(1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(RootFlowTest, CallWithDelayCountsUnscaledTimeAndDiesWithTheScene) {
    LoadMission();
    int calls = 0;
    Time::SetTimeScale(0.0f);  // unscaled time still runs
    Util::CallWithDelay([&] { ++calls; }, 0.1f);
    // With frames of a sixtieth of a second, five make about 0.083 seconds and seven about 0.117,
    // on either side of the 0.1 delay.
    h.Frames(5);
    EXPECT_EQ(calls, 0);
    h.Frames(2);
    EXPECT_EQ(calls, 1);
    h.Frames(20);
    EXPECT_EQ(calls, 1);
    Util::CallWithDelay([&] { ++calls; }, 1.0f);
    // Replacing the scene must drop the pending call. The 120 frames give it time to fire if it
    // survived, and it holds a reference to a local variable of this test.
    LoadMission();
    h.Frames(120);
    EXPECT_EQ(calls, 1);
}

// Angles above 180 have 360 taken off, so 190 becomes -170. Exactly 180 stays as it is, and so
// does an angle that is already negative.
TEST(UtilAngles, AboveHalfTurnBecomesNegative) {
    EXPECT_FLOAT_EQ(Util::AngleDiffFromZero(190.0f), -170.0f);
    EXPECT_FLOAT_EQ(Util::AngleDiffFromZero(180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Util::AngleDiffFromZero(-30.0f), -30.0f);
}

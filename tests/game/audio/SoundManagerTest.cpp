/*
 * Checks how SoundManager turns sound types into event paths and when it lets a sound through. A
 * test installs the recorder if it needs events, loads a scene with the component, advances game
 * time through the harness, and then compares what was created, started, released or stopped.
 * Mission and pause state come from fixture flags read through AudioHooks, so changing a flag
 * between calls changes what the manager sees. The later tests reach the same manager through the
 * radio helper and its trigger component.
 */
#include "GameAudioFixture.h"

#include <set>

#include "game/audio/MilitaryRadio.h"
#include "game/audio/MilitaryRadioTrigger.h"

namespace sky::test {
namespace {

using T = SoundManager::eSoundType;

class SoundManagerTest : public GameAudioTest {
protected:
    void SetUp() override {
        GameAudioTest::SetUp();
        // Three answers are possible: no value when there is no mission at all, otherwise whether
        // the mission is in progress. The timers depend on the first, the soldier lines also on
        // the second.
        AudioHooks::missionInProgress = [this]() -> std::optional<bool> {
            if (!hasMission) return std::nullopt;
            return inProgress;
        };
        AudioHooks::pauseOpen = [this] { return paused; };
    }
    SoundManager& Load(const char* extra = "") {
        EXPECT_TRUE(h.LoadScene(std::string(R"({"name": "M", "objects": [{"name": "Sound", "components": [{"type": "SoundManager"}]},
            {"name": "Main Camera", "tag": "MainCamera"})") + extra + "]}"));
        return *SoundManager::Instance();
    }
    void UseRecorder() { SoundManager::SetEventAudio(&events); }
    // Counts instances created for an event, not how often they were started. An instance that is
    // started twice still counts once, so replays have to be checked through Record::starts.
    int Count(std::string_view name) const {
        int n = 0;
        for (auto& r : events.records) n += r->path == "event:/LowPerformance/" + std::string(name) + "_low";
        return n;
    }

    RecordingEventAudio events;
    bool hasMission = true, inProgress = true, paused = false;
};

TEST_F(SoundManagerTest, EventPathsAfterCreation) {
    SoundManager& sm = Load();
    struct Case { T type; const char* path; };
    const Case cases[] = {
        {T::MissileLaunch, "event:/LowPerformance/MissileLaunch_low"},
        {T::Chopper_01, "event:/LowPerformance/Chopper_01_low"},
        {T::Minigun_Shoot, "event:/LowPerformance/Minigun_Burst_low"},
        {T::Rocket_Shoot, "event:/LowPerformance/Rocket_Launch_low"},
        {T::AMB_JungleDay, "event:/LowPerformance/AMB_Jungle_Day_low"},
        {T::BulletHit, "event:/LowPerformance/Bullet_hit_low"},
        {T::MilitaryRadio, "event:/LowPerformance/Military_Radio_low"},
        {T::HUD_low_health, "event:/LowPerformance/Low_HP_low"},
        {T::HUD_no_ammo, "event:/LowPerformance/NO_Ammo_low"},
        {T::SoldierSuccess, "event:/LowPerformance/SoldierSuccess_low"},
        {T::GrenadeLaunch, "event:/LowPerformance/GranadeLaunch_low"},
        {T::None, ""},
        {static_cast<T>(42), ""},
        {static_cast<T>(-1), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sm.GetEventName(c.type), c.path) << static_cast<int>(c.type);
        EXPECT_EQ(sm.built, c.path) << "the last path built is kept";
    }
    // The set merges equal paths, so two types that shared an event would make it smaller.
    std::set<std::string> distinct;
    for (int t = 1; t < SoundManager::kSoundTypeCount; ++t) distinct.insert(sm.GetEventName(static_cast<T>(t)));
    EXPECT_EQ(distinct.size(), 41u) << "every type has its own event";
}

TEST_F(SoundManagerTest, PathsBeforeCreationHaveNoPerformanceParts) {
    // This one is built directly instead of by a scene load, so its path lacks both the
    // LowPerformance folder and the _low ending that the loaded component gives.
    SoundManager unattached;
    EXPECT_EQ(unattached.GetEventName(T::Alarm), "event:/Alarm");
}

TEST_F(SoundManagerTest, ReleaseAudioGivesNoEventAndEveryCallerSkips) {
    SoundManager& sm = Load();
    for (int t = 0; t < SoundManager::kSoundTypeCount; ++t) EXPECT_EQ(sm.GetEvent(static_cast<T>(t)), nullptr) << t;
    // Six seconds outlast the 3 second ammo timer and the 5 second soldier pause. Without this
    // wait the calls below would stop at a timer and never get as far as the missing event.
    h.RunSeconds(6.0f);
    sm.PlayGUITap();
    sm.PlayGUISoilderPickUp();
    sm.PlayExplosion(engine().Find("/Sound"), 2.0f);
    sm.PlayMilitaryRadio(nullptr, 5.0f);
    sm.PlayAlarm();
    sm.PlayMusicEnd();
    sm.PlayOneShot(T::Explosions, {1, 2, 3});
    sm.PlayHPLow();
    sm.StopHPLow();
    sm.PlayOutOfAmmo();
    sm.PlaySoldierSafe();
    EXPECT_FALSE(sm.IsPlayingHPLow());
    EXPECT_FALSE(sm.IsPlayingOutOfAmmo());
    EXPECT_EQ(sm.audio_no_ammo, nullptr);
    // The guards ran even though nothing sounded.
    EXPECT_EQ(sm.outofammotimeout, 3.0f);
    EXPECT_GE(sm.soldierTimeout, 3.0f);
    h.Frames(3);
}

TEST_F(SoundManagerTest, SoldierLinesWaitForEachOther) {
    UseRecorder();
    SoundManager& sm = Load();
    sm.SoldierOnTheGround();
    EXPECT_EQ(events.records.size(), 0u) << "quiet for the first 5 seconds";
    h.RunSeconds(5.1f);
    sm.SoldierOnTheGround();
    EXPECT_EQ(Count("SoldierOnTheGround"), 1);
    EXPECT_EQ(events.records[0]->starts, 1);
    EXPECT_TRUE(events.records[0]->released);

    // The first line was said at the start of this wait. At 2.9 seconds the next is still too
    // early; at 2.9 + 2.2 = 5.1 seconds it is allowed.
    h.RunSeconds(2.9f);
    sm.PlaySoldierSafe();
    EXPECT_EQ(Count("SoldierSafe"), 0) << "a second line within three seconds is skipped";
    h.RunSeconds(2.2f);
    sm.PlaySoldierSafe();
    EXPECT_EQ(Count("SoldierSafe"), 1);

    h.RunSeconds(5.1f);
    inProgress = false;
    sm.PlaySoldierCollision();
    EXPECT_EQ(Count("SoldierCollision"), 0) << "only while the mission is in progress";
    EXPECT_LE(sm.soldierTimeout, 0.0f) << "a skipped line sets no pause";

    inProgress = true;
    // No time has passed since the skipped collision line, so this one sounds only because that
    // line set no pause. The wait after it then rules out the pause as the reason for the second
    // call's silence.
    sm.PlaySoldierSuccess();
    h.RunSeconds(5.1f);
    sm.PlaySoldierSuccess();
    EXPECT_EQ(Count("SoldierSuccess"), 1) << "success is said once";
}

TEST_F(SoundManagerTest, OutOfAmmoAtMostEveryThreeSecondsOfGameTime) {
    UseRecorder();
    SoundManager& sm = Load();
    sm.PlayOutOfAmmo();
    EXPECT_EQ(Count("NO_Ammo"), 0) << "the timer starts at 3 seconds";
    h.RunSeconds(3.1f);
    sm.PlayOutOfAmmo();
    ASSERT_EQ(Count("NO_Ammo"), 1);
    EXPECT_TRUE(sm.IsPlayingOutOfAmmo());
    // One of the three seconds is used up here, leaving two. The ten seconds at time scale 0 take
    // nothing off, so the 2.1 seconds after the scale returns to 1 bring the total to 3.1 and the
    // warning may sound again.
    h.RunSeconds(1.0f);
    sm.PlayOutOfAmmo();
    EXPECT_EQ(events.records[0]->starts, 1) << "the second call within three seconds does nothing";

    Time::SetTimeScale(0.0f);
    h.RunSeconds(10.0f);
    sm.PlayOutOfAmmo();
    EXPECT_EQ(events.records[0]->starts, 1) << "paused, the timer does not run";
    Time::SetTimeScale(1.0f);
    h.RunSeconds(2.1f);
    sm.PlayOutOfAmmo();
    EXPECT_EQ(events.records[0]->starts, 2) << "the same instance plays again";

    paused = true;
    // The manager notices the pause screen while a frame runs, not when the flag changes.
    h.Frames(1);
    EXPECT_EQ(events.records[0]->stopped, EventStopMode::AllowFadeOut) << "the pause screen silences it";
    EXPECT_TRUE(events.records[0]->released);
    EXPECT_FALSE(sm.IsPlayingOutOfAmmo());
}

TEST_F(SoundManagerTest, TimersRunOnlyWithAMissionController) {
    SoundManager& sm = Load();
    hasMission = false;
    // With a mission, four seconds would have used up the ammo timer and left about one second of
    // the soldier pause. Both must still hold their starting values.
    h.RunSeconds(4.0f);
    EXPECT_EQ(sm.outofammotimeout, 3.0f);
    EXPECT_EQ(sm.soldierTimeout, 5.0f);
}

TEST_F(SoundManagerTest, LowHealthWarningIsFireAndForget) {
    UseRecorder();
    SoundManager& sm = Load();
    sm.PlayHPLow();
    ASSERT_EQ(Count("Low_HP"), 1);
    EXPECT_EQ(events.records[0]->starts, 1);
    EXPECT_TRUE(events.records[0]->released);
    // The recorder never ends a sound by itself, so this cannot be false merely because the
    // warning ran out.
    EXPECT_FALSE(sm.IsPlayingHPLow());
}

TEST_F(SoundManagerTest, GuiExplosionAndRadioParameters) {
    UseRecorder();
    SoundManager& sm = Load();
    sm.PlayGUIMissionFailed();
    sm.PlayExplosion(engine().Find("/Sound"), 2.0f);
    MilitaryRadio::PlayMilitaryRadio(MilitaryRadio::eType::radio_7);
    // The type none creates no event at all, which is why three records are expected from four
    // calls.
    MilitaryRadio::PlayMilitaryRadio(MilitaryRadio::eType::none);
    ASSERT_EQ(events.records.size(), 3u);
    EXPECT_EQ(events.records[0]->parameters.at("GUI_Event"), 9.0f);
    EXPECT_EQ(events.records[1]->parameters.at("Explosion"), 2.0f);
    EXPECT_EQ(events.records[2]->parameters.at("RadioEvent"), 65.0f);
    // The parameter is the middle of a band ten wide: radio_1 gives 5, radio_7 gives 65 and
    // radio_10 gives 95.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(MilitaryRadio::RadioParameter(static_cast<MilitaryRadio::eType>(n)), 10.0f * n - 5.0f) << n;
}

TEST_F(SoundManagerTest, SlowDevicesLeaveOutAmbienceButNotTheRadio) {
    SoundManager& sm = Load();
    EXPECT_FALSE(sm.IsSoundDisabled(T::AMB_JungleDay));
    // Set after the scene is loaded, so the manager has to ask the hook at each query and not
    // remember an answer from its creation.
    AudioHooks::slowDevice = [] { return true; };
    for (int t = 0; t < SoundManager::kSoundTypeCount; ++t) {
        const bool expected = t >= 10 && t <= 20 && t != 18;
        EXPECT_EQ(sm.IsSoundDisabled(static_cast<T>(t)), expected) << t;
    }
}

TEST_F(SoundManagerTest, RadioTriggersByPlayType) {
    UseRecorder();
    Load(R"(, {"name": "Always", "components": [{"type": "MilitaryRadioTrigger", "RadioType": "radio_2", "PlayType": "always"}]},
              {"name": "Once", "components": [{"type": "MilitaryRadioTrigger", "RadioType": "radio_3", "PlayType": "oneShot"}]},
              {"name": "Heli", "tag": "Player"}, {"name": "Truck", "tag": "Convoy"})");
    auto* always = engine().Find("/Always")->GetComponent<MilitaryRadioTrigger>();
    auto* once = engine().Find("/Once")->GetComponent<MilitaryRadioTrigger>();
    const GameObject& heli = *engine().Find("/Heli");
    auto radios = [&](float param) {
        int n = 0;
        // The count test comes first because at() throws for events that have no radio parameter.
        // Comparing floats with == works here, as small whole numbers are exact.
        for (auto& r : events.records) n += r->parameters.count("RadioEvent") && r->parameters.at("RadioEvent") == param;
        return n;
    };

    h.RunSeconds(1.0f);
    always->OnBodyEnter(*engine().Find("/Truck"));
    EXPECT_EQ(radios(15.0f), 0) << "only the player's bodies count";
    always->OnBodyEnter(heli);
    h.RunSeconds(20.0f);
    always->OnBodyEnter(heli);
    EXPECT_EQ(radios(15.0f), 1) << "twice within 30 seconds plays once";
    // This entry comes 20 + 12 = 32 seconds after the one that played but only 12 after the
    // skipped one. It plays, so a skipped entry must not restart the 30 second wait.
    h.RunSeconds(12.0f);
    always->OnBodyEnter(heli);
    EXPECT_EQ(radios(15.0f), 2);

    once->OnBodyEnter(heli);
    // Longer than the 30 seconds after which an "always" trigger would play again.
    h.RunSeconds(40.0f);
    once->OnBodyEnter(heli);
    EXPECT_EQ(radios(25.0f), 1) << "a one-shot trigger plays once per scene";
}

TEST_F(SoundManagerTest, BadTriggerDataNamesTheField) {
    // The second argument is the source name that the error has to mention, next to the field with
    // the bad value.
    const std::string err = engine().LoadSceneFromText(
        R"({"objects": [{"name": "R", "components": [{"type": "MilitaryRadioTrigger", "RadioType": "radio_11"}]}]})", "level.json").message();
    EXPECT_NE(err.find("level.json"), std::string::npos) << err;
    EXPECT_NE(err.find("RadioType"), std::string::npos) << err;
    EXPECT_EQ(engine().Find("/R"), nullptr) << "nothing half-loaded";
}

TEST_F(SoundManagerTest, InstanceFollowsTheSceneObject) {
    Load();
    ASSERT_NE(SoundManager::Instance(), nullptr);
    h.Frames(1);
    // Unlike the persistent AudioManager, this manager goes with its scene, and Instance() then
    // gives null, so callers have to check it.
    ASSERT_TRUE(h.LoadScene(R"({"objects": []})"));
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

}  // namespace
}  // namespace sky::test

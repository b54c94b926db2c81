/*
 * Checks background music, GUI clicks and looping sounds against a real engine and audio device.
 * Tests load a small scene written as JSON, call the object that AudioManager::Instance() returns,
 * and read the outcome from the clip, mute, loop and isPlaying state of its audio sources. The
 * on/off switches reach the manager as hooks that read the fixture's flags, so a test flips a flag
 * and then makes the next play call. The last two tests cover which object answers when scenes
 * change or hold no manager.
 */
#include "GameAudioFixture.h"

#include "audio/AudioSource.h"

namespace sky::test {
namespace {

class AudioManagerTest : public GameAudioTest {
protected:
    // extra is pasted straight after the template object, so it must be empty or begin with a
    // comma to keep the JSON valid.
    bool LoadWithManager(const char* sceneName = "Menu", const char* extra = "") {
        return h.LoadScene(std::string(R"({"name": ")") + sceneName + R"(", "objects": [{"template": "AudioManager"})" + extra + "]}");
    }
    bool music = true, sound = true;
    // The hooks capture this fixture, so they must be gone before it is destroyed; the base
    // TearDown clears them.
    void UseSwitches() {
        AudioHooks::musicEnabled = [this] { return music; };
        AudioHooks::soundEnabled = [this] { return sound; };
    }
};

TEST_F(AudioManagerTest, TemplateBuildsTheObjectWithItsThreeSources) {
    ASSERT_TRUE(LoadWithManager());
    GameObject* host = engine().Find("/AudioManager");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->persistent());
    EXPECT_EQ(&AudioManager::Instance(), host->GetComponent<AudioManager>());
    ASSERT_NE(AudioManager::BGM(), nullptr);
    ASSERT_NE(AudioManager::GUISound(), nullptr);
    ASSERT_NE(AudioManager::OtherSound(), nullptr);
    EXPECT_EQ(&AudioManager::GUISound()->gameObject(), host->FindChild("GUISound"));
    EXPECT_FALSE(AudioManager::BGM()->isPlaying()) << "nothing plays until asked";
}

TEST_F(AudioManagerTest, MusicPicksTheClipAndFollowsTheMusicSwitch) {
    UseSwitches();
    ASSERT_TRUE(LoadWithManager());
    AudioManager& am = AudioManager::Instance();
    AudioSource* bgm = AudioManager::BGM();

    music = false;
    am.PlayBGM(1, false);
    EXPECT_EQ(bgm->clip, "Sounds/BG");
    EXPECT_TRUE(bgm->isPlaying()) << "disabled music still runs, muted";
    EXPECT_TRUE(bgm->mute);

    music = true;
    am.PlayBGM(0, false);
    EXPECT_EQ(bgm->clip, "Sounds/BG2");
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_FALSE(bgm->mute);

    am.PlayBGM(1, true);
    EXPECT_EQ(bgm->clip, "Sounds/BG");
    EXPECT_FALSE(bgm->isPlaying()) << "isInit loads the clip silent";

    // Starts BG2 unmuted, so that the call with 7 has a clip and a playing state to leave
    // unchanged.
    am.PlayBGM(0, false);
    music = false;
    am.PlayBGM(7, false);  // no such music: only the switch is applied
    EXPECT_EQ(bgm->clip, "Sounds/BG2");
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_TRUE(bgm->mute);
}

TEST_F(AudioManagerTest, ClickAndRotorLoopFollowTheSoundSwitch) {
    UseSwitches();
    ASSERT_TRUE(LoadWithManager());
    AudioManager& am = AudioManager::Instance();

    sound = false;
    am.PlayGUISound();
    AudioSource* gui = AudioManager::GUISound();
    EXPECT_EQ(gui->clip, "Sounds/Btn");
    EXPECT_TRUE(gui->isPlaying());
    EXPECT_TRUE(gui->mute);

    sound = true;
    am.PlayOtherSound("Sounds/HelicopterLoopSound", true, false);
    AudioSource* other = AudioManager::OtherSound();
    EXPECT_EQ(other->clip, "Sounds/HelicopterLoopSound");
    EXPECT_TRUE(other->loop);
    EXPECT_TRUE(other->isPlaying());
    EXPECT_FALSE(other->mute);
    EXPECT_FALSE(AudioManager::BGM()->isPlaying()) << "the music is left alone";

    // Same clip and loop flag as the call above, so isInit alone accounts for the stop.
    am.PlayOtherSound("Sounds/HelicopterLoopSound", true, true);
    EXPECT_FALSE(other->isPlaying()) << "the helicopter stops its loop with isInit";
}

TEST_F(AudioManagerTest, OneManagerSurvivesSceneChanges) {
    ASSERT_TRUE(LoadWithManager("Menu"));
    Ref<GameObject> first(engine().Find("/AudioManager"));
    AudioManager::Instance().PlayBGM(0, false);

    ASSERT_TRUE(LoadWithManager("Mission1", R"(, {"name": "Ground"})"));
    // The second scene brings a manager of its own, and after one frame only the first may remain.
    // The count walks the roots because Find returns a single object and would not show a
    // duplicate.
    h.Frames(1);
    std::vector<GameObject*> managers;
    for (GameObject* r : engine().roots())
        if (r->name() == "AudioManager") managers.push_back(r);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first.get());
    EXPECT_EQ(&AudioManager::Instance(), first->GetComponent<AudioManager>());
    EXPECT_TRUE(AudioManager::BGM()->isPlaying()) << "the menu music plays on through the load";

    ASSERT_TRUE(h.LoadScene(R"({"name": "Menu", "objects": []})"));
    EXPECT_TRUE(first) << "kept even by a scene without one";
}

TEST_F(AudioManagerTest, WithoutTheObjectCallsAreLoggedAndSkipped) {
    // This object has the manager's name but not its component, so it does not count as one.
    ASSERT_TRUE(h.LoadScene(R"({"name": "Empty", "objects": [{"name": "AudioManager"}]})"));
    AudioManager& stand = AudioManager::Instance();  // none in the scene: an unattached one
    stand.PlayBGM(1, false);
    stand.PlayGUISound();
    EXPECT_TRUE(h.log().ContainsPart("has no audio source for the music"));
    EXPECT_TRUE(h.log().ContainsPart("has no child for GUI sounds"));

    ASSERT_TRUE(LoadWithManager());
    EXPECT_NE(&AudioManager::Instance(), &stand) << "the scene's manager takes over";
    stand.PlayBGM(1, false);  // an old holder still reaches the scene's object
    EXPECT_TRUE(AudioManager::BGM()->isPlaying());
}

}  // namespace
}  // namespace sky::test

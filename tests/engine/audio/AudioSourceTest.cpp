/*
 * Checks the AudioSource component through the engine singleton. Load puts the given component
 * JSON on one object, AudioManager, and Source finds the component again. The tests then drive it
 * by scene fields, by activating its object or by direct calls, and look at isPlaying and the log.
 * One test runs with no audio device at all.
 */
#include "AudioTestFixture.h"

#include "audio/AudioSource.h"
#include "audio/AudioTypes.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "log/Log.h"

namespace sky {
namespace {

class AudioSourceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Types are registered after the reset, and the test that resets the engine in a loop
        // registers them again.
        Engine::Instance().Reset();
        RegisterAudioTypes(Engine::Instance().types());
    }
    void TearDown() override {
        // The engine goes first, so the sources are destroyed while their device still exists.
        Engine::Instance().Reset();
        AudioTest::TearDown();
    }
    // Returns the loader's message, which is empty on success.
    std::string Load(const std::string& components) {
        return Engine::Instance().LoadSceneFromText(
            R"({"name": "T", "objects": [{"name": "AudioManager", "components": [)" + components + "]}]}", "test.json").message();
    }
    AudioSource* Source() {
        GameObject* o = Engine::Instance().Find("/AudioManager");
        // Null when the object or its AudioSource is missing, so tests assert on the result first.
        return o ? o->GetComponent<AudioSource>() : nullptr;
    }
};

TEST_F(AudioSourceTest, SceneDataSetsFieldsAndPlayOnEnableStartsTheClip) {
    ASSERT_EQ(Load(R"({"type": "AudioSource", "clip": "Sounds/BG2", "loop": true, "mute": true, "volume": 0.25})"), "");
    AudioSource* s = Source();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->clip, "Sounds/BG2");
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->mute);
    EXPECT_EQ(s->volume, 0.25f);
    EXPECT_TRUE(s->isPlaying()) << "muted sources keep playing";

    // The scene doesn't set playOnEnable, so the default applies, and coming back to active starts
    // the clip again without a call to Play.
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayStopAndChangingTheClip) {
    ASSERT_EQ(Load(R"({"type": "AudioSource", "playOnEnable": false})"), "");
    AudioSource* s = Source();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // no clip yet
    EXPECT_FALSE(s->isPlaying());
    s->SetClip("Sounds/HelicopterLoopSound");
    s->SetLoop(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The new clip does not start by itself; it needs another Play.
    s->SetClip("Sounds/BG");
    EXPECT_FALSE(s->isPlaying()) << "a new clip stops the old one";
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOncePerPath) {
    // playOnEnable is off so that the load doesn't try the missing clip before the capture below
    // begins.
    ASSERT_EQ(Load(R"({"type": "AudioSource", "clip": "Sounds/Nope", "playOnEnable": false})"), "");
    AudioSource* s = Source();
    ASSERT_TRUE(s);
    LogCapture cap;
    s->Play();
    s->Play();
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_TRUE(cap.ContainsPart("'Sounds/Nope'")) << cap.lines()[0];
    EXPECT_TRUE(cap.ContainsPart("AudioManager")) << cap.lines()[0];
    // Another path counts as a new failure, so the log goes from 1 line to 2.
    s->SetClip("Sounds/Nope2");
    s->Play();
    EXPECT_EQ(cap.lines().size(), 2u);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, BadFieldValuesAreLoadErrorsNamingTheField) {
    const char* cases[] = {
        R"({"type": "AudioSource", "volume": 1.5})",
        R"({"type": "AudioSource", "volume": "loud"})",
        R"({"type": "AudioSource", "loop": 1})",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const std::string error = Load(c);
        EXPECT_FALSE(error.empty());
        // The cases share this check, so it accepts either field name.
        EXPECT_TRUE(error.find("volume") != std::string::npos || error.find("loop") != std::string::npos) << error;
        Engine::Instance().Reset();
        RegisterAudioTypes(Engine::Instance().types());
    }
}

TEST(AudioSourceNoDevice, EveryCallIsANoOp) {
    // An AudioTest destroys its device in TearDown, so none should be left over here.
    ASSERT_EQ(AudioDevice::Current(), nullptr);
    Engine::Instance().Reset();
    GameObject* o = Engine::Instance().CreateObject("Lonely");
    auto* s = o->AddComponent<AudioSource>();
    s->clip = "Sounds/BG";
    s->Play();
    s->SetMute(true);
    s->SetVolume(0.3f);
    EXPECT_FALSE(s->isPlaying());
    Engine::Instance().Reset();
}

}  // namespace
}  // namespace sky

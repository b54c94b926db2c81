/*
 * Checks how the audio device turns a clip path into a loaded clip. Tests on the game's assets
 * cover lengths, refused paths and the sharing of clips, while AudioClipFolderTest points the
 * resource root at a temporary folder so that a test can write the files it needs. LoadClip
 * returns null on failure and puts the reason in the error string.
 */
#include "AudioTestFixture.h"

#include <unistd.h>

namespace sky {
namespace {

using AudioClipTest = AudioTest;

TEST_F(AudioClipTest, GameClipsLoadByPathWithTheirLengths) {
    struct Case {
        const char* path;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"Sounds/BG", 19.5f, 30.0f},
        {"Sounds/BG2", 19.5f, 30.0f},
        {"Sounds/Btn", 0.005f, 0.1f},
        {"Sounds/HelicopterLoopSound", 1.9f, 2.1f},
        {"Sounds/Btn.ogg", 0.005f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto clip = device->LoadClip(c.path, &error);
        ASSERT_TRUE(clip) << error;
        // path() gives back the text that was asked for, with or without an extension, while
        // file() is the file it was resolved to.
        EXPECT_EQ(clip->path(), c.path);
        EXPECT_EQ(clip->file().extension(), ".ogg");
        EXPECT_TRUE(clip->chunk());
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
    }
}

TEST_F(AudioClipTest, RefusedOrMissingPathsGiveAnErrorNamingThePath) {
    const std::string absolute = std::string(SKYHOOK_TEST_ASSET_DIR) + "/Sounds/BG";
    // In order: a missing file, a climb out of the root, the same climb in the middle of a path,
    // an absolute path, a backslash, and an .mp3 extension.
    const std::string cases[] = {
        "Sounds/Nope", "../assets/Sounds/BG", "Sounds/../../assets/Sounds/BG", absolute, "Sounds\\BG", "Sounds/BG.mp3",
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(device->LoadClip(path, &error), nullptr);
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(device->LoadClip("", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

class AudioClipFolderTest : public AudioTest {
protected:
    void SetUp() override {
        // The base goes first because it saves the old resource root, which its TearDown restores.
        AudioTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = std::filesystem::temp_directory_path() / ("skyhook_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Sounds");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        AudioTest::TearDown();
    }
    std::filesystem::path root;
};

TEST_F(AudioClipFolderTest, WavIsUsedWhenThereIsNoOgg) {
    // 2205 samples at the 22050 Hz that WriteSilentWav uses last 0.1 s.
    WriteSilentWav(root / "Sounds" / "Beep.wav", 2205);
    std::string error;
    auto clip = device->LoadClip("Sounds/Beep", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->file(), root / "Sounds" / "Beep.wav");
    EXPECT_NEAR(clip->length(), 0.1f, 0.01f);
}

TEST_F(AudioClipFolderTest, UndecodableFileIsAnErrorNamingPathAndFile) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the load.
    std::ofstream(root / "Sounds" / "Broken.ogg") << "OggS but not really";
    std::string error;
    EXPECT_EQ(device->LoadClip("Sounds/Broken", &error), nullptr);
    EXPECT_NE(error.find("'Sounds/Broken'"), std::string::npos) << error;
    EXPECT_NE(error.find("Broken.ogg"), std::string::npos) << error;
}

TEST_F(AudioClipTest, ClipsAreSharedUntilNothingHoldsThem) {
    auto a = device->LoadClip("Sounds/Btn");
    auto b = device->LoadClip("Sounds/Btn");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    // A weak pointer watches the clip without keeping it alive.
    std::weak_ptr<AudioClip> weak = a;
    a.reset();
    b.reset();
    EXPECT_FALSE(weak.expired());  // the device still holds it
    device->ReleaseUnusedClips();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace sky

/*
 * Checks playback channels and the device's fallback to silence. With the fixture's device,
 * channels play, mute and stop, many of them at once. Two further cases construct an AudioDevice
 * that comes up silent: one has no usable driver, the other is built while another device is
 * already current. Such a device is expected to log one line, and its channels to do nothing.
 */
#include "AudioTestFixture.h"

#include <vector>

#include "log/Log.h"

namespace sky {
namespace {

using AudioChannelTest = AudioTest;

TEST_F(AudioChannelTest, PlayMuteAndStop) {
    auto music = device->LoadClip("Sounds/BG2");
    ASSERT_TRUE(music);
    AudioChannel channel = device->OpenChannel();
    ASSERT_TRUE(channel.live());
    EXPECT_FALSE(channel.IsPlaying());
    channel.Play(music, /*loop=*/true);
    EXPECT_TRUE(channel.IsPlaying());
    channel.SetMute(true);  // silences but keeps its place
    EXPECT_TRUE(channel.IsPlaying());
    channel.SetVolume(7.0f);
    // 7 is clamped to the top of the range, 1.
    EXPECT_EQ(channel.volume(), 1.0f);
    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(AudioChannelTest, ManyChannelsPlayAtOnceAndAClosedChannelIsFreed) {
    auto click = device->LoadClip("Sounds/HelicopterLoopSound");
    ASSERT_TRUE(click);
    std::vector<AudioChannel> channels;
    for (int i = 0; i < 40; ++i) {  // more than the mixer starts with
        channels.push_back(device->OpenChannel());
        channels.back().Play(click, true);
    }
    for (auto& c : channels) EXPECT_TRUE(c.IsPlaying());
    // Erasing the first element moves the other 39 down by one place, so assigning channels must
    // carry their playing voices along.
    channels.erase(channels.begin());
    AudioChannel again = device->OpenChannel();
    EXPECT_FALSE(again.IsPlaying()) << "a reused voice must start quiet";
    for (auto& c : channels) EXPECT_TRUE(c.IsPlaying());
}

TEST_F(AudioChannelTest, ChannelOutlivingItsDeviceDoesNothing) {
    AudioChannel channel = device->OpenChannel();
    auto clip = device->LoadClip("Sounds/Btn");
    // The clip is loaded before this because the device does the loading. The channel must notice
    // by itself that its device no longer exists.
    device.reset();
    channel.Play(clip, false);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_FALSE(channel.live());
}

TEST(AudioDeviceSilent, NoDeviceLogsOneLineAndEveryCallIsANoOp) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Resources::SetRoot(SKYHOOK_TEST_ASSET_DIR);
    // The capture starts before the device is built, because the line is expected straight after
    // construction.
    LogCapture cap;
    {
        AudioDevice device;
        EXPECT_TRUE(device.silent());
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_TRUE(cap.ContainsPart("no sound device")) << cap.lines()[0];

        // Clips are still checked, so bad data shows up on a silent machine too.
        auto clip = device.LoadClip("Sounds/BG");
        ASSERT_TRUE(clip);
        // A silent device still finds the file and returns a clip, but with no decoded sound in
        // it.
        EXPECT_EQ(clip->chunk(), nullptr);
        std::string error;
        EXPECT_EQ(device.LoadClip("Sounds/Nope", &error), nullptr);
        EXPECT_FALSE(error.empty());

        AudioChannel channel = device.OpenChannel();
        channel.Play(clip, true);
        channel.SetVolume(0.5f);
        channel.SetMute(true);
        EXPECT_FALSE(channel.IsPlaying());
        channel.Stop();
        device.SetPaused(true);
    }
    // Counted again after the device is destroyed, so neither the calls nor the destructor may
    // log.
    EXPECT_EQ(cap.lines().size(), 1u);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(AudioChannelTest, SecondDeviceStaysSilentAndLeavesTheFirstCurrent) {
    LogCapture cap;
    {
        AudioDevice second;
        EXPECT_TRUE(second.silent());
        // Current() has to stay on the first device both while the second exists and after it is
        // destroyed.
        EXPECT_EQ(AudioDevice::Current(), device.get());
    }
    EXPECT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(AudioDevice::Current(), device.get());
}

}  // namespace
}  // namespace sky

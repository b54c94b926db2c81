/*
 * Supplies the fixture and the WAV writer that the audio tests share. SetUp picks the dummy driver
 * before it builds the device, since SDL reads the variable when audio opens, and TearDown drops
 * the device before it puts the resource root back.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "audio/AudioDevice.h"
#include "core/Resources.h"

namespace sky {

// A real mixer on SDL's dummy driver (no sound card needed), over the game's assets.
class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Kept so that later tests in the same process find the root they expect.
        previousRoot_ = Resources::root();
        Resources::SetRoot(SKYHOOK_TEST_ASSET_DIR);
        device = std::make_unique<AudioDevice>();
        ASSERT_FALSE(device->silent()) << "the dummy driver should open";
    }
    void TearDown() override {
        device.reset();
        Resources::SetRoot(previousRoot_);
    }
    std::unique_ptr<AudioDevice> device;

private:
    std::filesystem::path previousRoot_;
};

// The smallest valid WAV: 16-bit mono silence.
inline void WriteSilentWav(const std::filesystem::path& file, int samples) {
    // Writes the bytes as they lie in memory, which on a little-endian machine is the order WAV
    // uses.
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    // Two bytes per sample: 2205 samples give 4410 bytes of data and a RIFF size of 36 + 4410 =
    // 4446, the file length without its first 8 bytes.
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    o.write("RIFF", 4), u32(o, 36 + data), o.write("WAVEfmt ", 8), u32(o, 16);
    // PCM, one channel, 22050 samples and 44100 bytes a second, 2 bytes per frame, 16 bits per
    // sample.
    u16(o, 1), u16(o, 1), u32(o, 22050), u32(o, 44100), u16(o, 2), u16(o, 16);
    o.write("data", 4), u32(o, data);
    for (int i = 0; i < samples; ++i) u16(o, 0);
}

}  // namespace sky

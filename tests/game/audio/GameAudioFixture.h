/*
 * Gives audio tests an engine with the sound types registered, an audio device on SDL's dummy
 * driver, and an event audio that records calls in place of playing them. SetUp puts the first two
 * in place, and TearDown undoes the process-wide settings so that one test's hooks or asset root
 * don't reach the next. The recorder is not installed here; a test hands it to SoundManager when
 * it wants events to exist.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Harness.h"
#include "audio/AudioDevice.h"
#include "audio/AudioTypes.h"
#include "audio/EventAudio.h"
#include "audio/EventInstance.h"
#include "core/Resources.h"
#include "core/TypeRegistry.h"
#include "game/audio/AudioHooks.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameAudioTypes.h"
#include "game/audio/SoundManager.h"

namespace sky::test {

// An event audio whose events exist, so the guards around them can be watched.
class RecordingEventAudio final : public EventAudio {
public:
    struct Record {
        std::string path;
        std::map<std::string, float> parameters;
        int starts = 0;
        bool released = false;
        bool playing = false;
        std::optional<EventStopMode> stopped;
    };
    class Instance final : public EventInstance {
    public:
        explicit Instance(Record& r) : r_(r) {}
        void Set3DPosition(const glm::vec3&) override {}
        void SetParameter(std::string_view name, float value) override { r_.parameters[std::string(name)] = value; }
        void Start() override { ++r_.starts, r_.playing = true; }
        void Stop(EventStopMode mode) override { r_.stopped = mode, r_.playing = false; }
        // Stays true from Start until Stop, since no sound here ends by itself; Release does not
        // change it.
        bool IsPlaying() const override { return r_.playing; }
        void Release() override { r_.released = true; }

    private:
        Record& r_;
    };

    EventInstance* CreateInstance(std::string_view path) override {
        records.push_back(std::make_unique<Record>());
        records.back()->path = std::string(path);
        instances.push_back(std::make_unique<Instance>(*records.back()));
        return instances.back().get();
    }
    void PlayOneShot(std::string_view, const glm::vec3&) override {}

    std::vector<std::string> Paths() const {
        std::vector<std::string> p;
        for (auto& r : records) p.push_back(r->path);
        return p;
    }
    // Records are held by pointer so that the references kept by the instances survive growth of
    // the vector, and are declared first so that they outlive the instances.
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::unique_ptr<Instance>> instances;
};

// A clean engine with the game's sound types over the release's assets, on SDL's dummy driver.
class GameAudioTest : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        previousRoot_ = Resources::root();
        Resources::SetRoot(SKYHOOK_TEST_ASSET_DIR);
        engine().assetRoot() = SKYHOOK_TEST_ASSET_DIR;
        device = std::make_unique<AudioDevice>();
        ASSERT_FALSE(device->silent()) << "the dummy driver should open";
        RegisterAudioTypes(engine().types());
        RegisterGameAudioTypes(engine().types());
    }
    void TearDown() override {
        // Scene objects go first, while the hooks, event audio and device they may use still
        // exist. Hooks and recorder can belong to the derived test, so no static may keep them
        // once it is gone.
        engine().Reset();
        AudioManager::ResetInstance();
        SoundManager::SetEventAudio(nullptr);
        AudioHooks::Clear();
        device.reset();
        Resources::SetRoot(previousRoot_);
    }
    Engine& engine() { return h.engine(); }

    Harness h;
    std::unique_ptr<AudioDevice> device;

private:
    std::filesystem::path previousRoot_;
};

}  // namespace sky::test

#pragma once
#include <functional>
#include <optional>

namespace sky {

// What the sound services ask of game parts that live elsewhere (the player profile, the
// application root, the mission controller, the pause screen). The root wires them at
// start-up; a hook left empty means that part is absent.
struct AudioHooks {
    // The profile's switches; absent: on.
    static inline std::function<bool()> musicEnabled;
    static inline std::function<bool()> soundEnabled;
    // The root's slow-device test; absent: not slow.
    static inline std::function<bool()> slowDevice;
    // Empty when the scene has no mission controller, else whether it is in progress.
    static inline std::function<std::optional<bool>()> missionInProgress;
    // Whether the pause screen is open; absent: closed.
    static inline std::function<bool()> pauseOpen;

    static bool MusicEnabled() { return !musicEnabled || musicEnabled(); }
    static bool SoundEnabled() { return !soundEnabled || soundEnabled(); }
    static bool SlowDevice() { return slowDevice && slowDevice(); }
    static std::optional<bool> MissionInProgress() { return missionInProgress ? missionInProgress() : std::nullopt; }
    static bool PauseOpen() { return pauseOpen && pauseOpen(); }

    static void Clear() {
        musicEnabled = nullptr;
        soundEnabled = nullptr;
        slowDevice = nullptr;
        missionInProgress = nullptr;
        pauseOpen = nullptr;
    }
};

}  // namespace sky

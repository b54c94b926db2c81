#pragma once

namespace sky {

class EventInstance;
class GameManager;

// The mission's ambience, battle noise, radio chatter and music, and the controller's cues.
class MissionSound {
public:
    explicit MissionSound(GameManager& gm) : gm_(gm) {}
    MissionSound(const MissionSound&) = delete;
    MissionSound& operator=(const MissionSound&) = delete;

    EventInstance* audio_music = nullptr;
    EventInstance* audio_ambient = nullptr;
    EventInstance* audio_warfare = nullptr;
    EventInstance* audio_military_radio_bg = nullptr;

    void InitVoices();
    void DestroyVoices();
    void InitMusic();
    void DestroyMusic();
    void RefreshMusic();
    // Ambience and battle noise follow the camera.
    void UpdatePlacement();
    void PlaySuccessCue();
    void PlayPickup();
    void PlayAlarm();
    void PlayThunder();

private:
    GameManager& gm_;
    bool musicHeld_ = false;
};

}  // namespace sky

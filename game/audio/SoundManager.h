#pragma once
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class EventAudio;
class EventInstance;
class GameObject;

// Named sound events of the event audio engine. Callers ask for an instance of a sound
// type and skip their sound when there is none; the guards and timers run regardless.
class SoundManager : public Component {
public:
    enum class eSoundType : int {
        None = 0,
        Chopper_01, Chopper_02, Chopper_03, Chopper_04, Chopper_05,
        Explosions, M60_Shoot, Minigun_Shoot, Rocket_Shoot,
        AMB_JungleDay, AMB_JungleSunset, AMB_JungleRain, AMB_Warfare,
        BulletHit,
        Vehicle_Movement_01, Vehicle_Movement_02, Vehicle_Movement_03,
        MilitaryRadio, MilitaryRadioBG, Alarm, GUI,
        Music_Ingame, Music_Ingame_2, Music_Ingame_Desert, Music_Ingame_Skandinav, Music_Ingame_Tajga,
        Music_Menu, Music_Menu_2, Music_End,
        Enemy_Shot, Enemy_Rocket,
        HUD_low_health, HUD_no_ammo, Incoming,
        SoldierOnTheGround, SoldierCollision, SoldierSafe, SoldierOnTheRope, SoldierSuccess,
        GrenadeLaunch, MissileLaunch,
    };
    static constexpr int kSoundTypeCount = 42;

    // Values of the GUI event's "GUI_Event" parameter.
    static constexpr int kGuiTap = 1, kGuiBack = 3, kGuiStart = 5, kGuiMissionCompleted = 7, kGuiMissionFailed = 9,
                         kGuiDogTag = 11, kGuiSoldierPickUp = 17;

    // nullptr while no SoundManager is in the scene.
    static SoundManager* Instance() { return instance_.get(); }
    // The event audio engine; nullptr goes back to the release's, which has no sounds.
    static void SetEventAudio(EventAudio* audio);
    static EventAudio& eventAudio();

    // The event name of the table ("Minigun_Burst"), empty for None and unknown values.
    static std::string_view EventName(eSoundType type);
    std::string GetEventName(eSoundType type);
    EventInstance* GetEvent(eSoundType type);
    void PlayOneShot(eSoundType type, const glm::vec3& position);

    void PlayGUISound(int pParam);
    void PlayGUITap() { PlayGUISound(kGuiTap); }
    void PlayGUIBack() { PlayGUISound(kGuiBack); }
    void PlayGUIStart() { PlayGUISound(kGuiStart); }
    void PlayGUIMissionCompleted() { PlayGUISound(kGuiMissionCompleted); }
    void PlayGUIMissionFailed() { PlayGUISound(kGuiMissionFailed); }
    void PlayGUIDogTag() { PlayGUISound(kGuiDogTag); }
    void PlayGUISoilderPickUp() { PlayGUISound(kGuiSoldierPickUp); }

    void PlayExplosion(const GameObject* parent, float pExplosion);
    void PlayMilitaryRadio(const GameObject* parent, float pParam);
    void PlayAlarm();
    void PlayMusicEnd();

    // Soldier voice lines: only while a mission is in progress, one every 3 to 5 seconds.
    void SoldierOnTheGround();
    void PlaySoldierOnTheRope();
    void PlaySoldierSafe();
    void PlaySoldierCollision();
    void PlaySoldierSuccess();

    void PlayHPLow();
    void StopHPLow();
    bool IsPlayingHPLow() const { return audio_hp_low != nullptr; }
    // At most once every 3 seconds of game time.
    void PlayOutOfAmmo();
    bool IsPlayingOutOfAmmo() const;

    // Ambience, vehicle and radio background sounds are left out on slow devices.
    bool IsSoundDisabled(eSoundType type) const;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    bool isLowDevice = false;
    std::string strPerformance;
    std::string strPerformance_low;
    std::string built;
    float soldierTimeout = 5.0f;
    float outofammotimeout = 3.0f;
    bool successPlayed = false;
    EventInstance* audio_hp_low = nullptr;
    EventInstance* audio_no_ammo = nullptr;

private:
    void PlaySoldierLine(eSoundType type);
    static void PlaceAtMainCamera(EventInstance& e);

    static inline Ref<SoundManager> instance_;
    static inline EventAudio* eventAudio_ = nullptr;
};

}  // namespace sky

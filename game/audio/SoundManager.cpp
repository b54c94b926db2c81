/*
 * Turns sound types into event paths, asks the event audio engine for an instance and starts it.
 * The instance is released right after starting, except for the out-of-ammo warning, which is kept
 * in a member so that it can follow the camera, be stopped and be started again. OnFrame counts
 * down the timers that space out soldier lines and ammo warnings, but not while there is no
 * mission controller, sound is off or the pause screen is open. OnCreate must run first, as it
 * sets the path parts GetEventName uses.
 */
#include "game/audio/SoundManager.h"

#include <array>

#include "audio/EventAudio.h"
#include "audio/EventInstance.h"
#include "audio/NullEventAudio.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "game/audio/AudioHooks.h"

namespace sky {
namespace {

// By eSoundType value. Some names differ from the type's (Minigun_Shoot plays "Minigun_Burst").
constexpr std::array<std::string_view, SoundManager::kSoundTypeCount> kEventNames{
    "",
    "Chopper_01", "Chopper_02", "Chopper_03", "Chopper_04", "Chopper_05",
    "Explosions", "M60_Shoot", "Minigun_Burst", "Rocket_Launch",
    "AMB_Jungle_Day", "AMB_Jungle_Sunset", "AMB_Jungle_Rain", "AMB_Warfare",
    "Bullet_hit",
    "Vehicle_Movement_01", "Vehicle_Movement_02", "Vehicle_Movement_03",
    "Military_Radio", "Military_Radio_BG", "Alarm", "GUI",
    "Music_Ingame", "Music_Ingame_2", "Music_Ingame_Desert", "Music_Ingame_Skandinav", "Music_Ingame_Tajga",
    "Music_Menu", "Music_Menu_2", "Music_End",
    "Enemy_Shot", "Enemy_Rocket",
    "Low_HP", "NO_Ammo", "Incoming",
    "SoldierOnTheGround", "SoldierCollision", "SoldierSafe", "SoldierOnTheRope", "SoldierSuccess",
    "GranadeLaunch", "MissileLaunch",
};
// Ties the count to the last enumerator, 41. It does not check the names: one left out of the
// table would shift those after it and leave an empty name at the end.
static_assert(static_cast<int>(SoundManager::eSoundType::MissileLaunch) == SoundManager::kSoundTypeCount - 1);

constexpr float kOutOfAmmoPause = 3.0f;
constexpr float kSoldierPauseMin = 3.0f, kSoldierPauseMax = 5.0f;

}  // namespace

void SoundManager::SetEventAudio(EventAudio* audio) { eventAudio_ = audio; }

// Falls back to a NullEventAudio, so callers need no null check on the engine itself, only on the
// instance it returns.
EventAudio& SoundManager::eventAudio() {
    static NullEventAudio none;
    return eventAudio_ ? *eventAudio_ : none;
}

std::string_view SoundManager::EventName(eSoundType type) {
    const int i = static_cast<int>(type);
    return i > 0 && i < kSoundTypeCount ? kEventNames[i] : std::string_view{};
}

std::string SoundManager::GetEventName(eSoundType type) {
    built.clear();
    const std::string_view name = EventName(type);
    if (name.empty()) return {};
    // With the parts set in OnCreate, Alarm gives "event:/LowPerformance/Alarm_low".
    built = "event:/" + strPerformance + std::string(name) + strPerformance_low;
    return built;
}

EventInstance* SoundManager::GetEvent(eSoundType type) {
    const std::string path = GetEventName(type);
    if (path.empty()) return nullptr;
    return eventAudio().CreateInstance(path);
}

// Silent in this release, as every event sound is.
void SoundManager::PlayOneShot(eSoundType, const glm::vec3&) {}

void SoundManager::PlaceAtMainCamera(EventInstance& e) {
    if (GameObject* camera = Engine::Instance().FindWithTag("MainCamera")) e.Set3DPosition(camera->position());
}

void SoundManager::PlayGUISound(int pParam) {
    EventInstance* e = GetEvent(eSoundType::GUI);
    if (!e) return;
    e->SetParameter("GUI_Event", static_cast<float>(pParam));
    e->Start();
    e->Release();  // fire and forget; it frees itself once finished
}

void SoundManager::PlayExplosion(const GameObject* parent, float pExplosion) {
    EventInstance* e = GetEvent(eSoundType::Explosions);
    if (!e) return;
    if (parent) e->Set3DPosition(parent->position());
    e->SetParameter("Explosion", pExplosion);
    e->Start();
    e->Release();
}

void SoundManager::PlayMilitaryRadio(const GameObject* /*parent*/, float pParam) {
    EventInstance* e = GetEvent(eSoundType::MilitaryRadio);
    if (!e) return;
    e->SetParameter("RadioEvent", pParam);
    e->Start();
    e->Release();
}

void SoundManager::PlayAlarm() {
    if (EventInstance* e = GetEvent(eSoundType::Alarm)) {
        e->Start();
        e->Release();
    }
}

void SoundManager::PlayMusicEnd() {
    if (EventInstance* e = GetEvent(eSoundType::Music_End)) {
        e->Start();
        e->Release();
    }
}

void SoundManager::PlaySoldierLine(eSoundType type) {
    // A scene without a mission controller gives an empty optional, which also differs from true,
    // so the line is refused there too.
    if (AudioHooks::MissionInProgress() != true || soldierTimeout > 0.0f) return;
    if (type == eSoundType::SoldierSuccess) {
        if (successPlayed) return;
        // Set only after the guards above, so a success line refused by the timer can still be
        // tried later.
        successPlayed = true;
    }
    if (EventInstance* e = GetEvent(type)) {
        PlaceAtMainCamera(*e);
        e->Start();
        e->Release();
    }
    // Soldiers do not talk over each other.
    soldierTimeout = Random::Range(kSoldierPauseMin, kSoldierPauseMax);
}

void SoundManager::SoldierOnTheGround() { PlaySoldierLine(eSoundType::SoldierOnTheGround); }
void SoundManager::PlaySoldierOnTheRope() { PlaySoldierLine(eSoundType::SoldierOnTheRope); }
void SoundManager::PlaySoldierSafe() { PlaySoldierLine(eSoundType::SoldierSafe); }
void SoundManager::PlaySoldierCollision() { PlaySoldierLine(eSoundType::SoldierCollision); }
void SoundManager::PlaySoldierSuccess() { PlaySoldierLine(eSoundType::SoldierSuccess); }

void SoundManager::PlayHPLow() {
    audio_hp_low = GetEvent(eSoundType::HUD_low_health);
    if (!audio_hp_low) return;
    PlaceAtMainCamera(*audio_hp_low);
    audio_hp_low->Start();
    audio_hp_low->Release();
    audio_hp_low = nullptr;
}

void SoundManager::StopHPLow() {
    if (!audio_hp_low) return;
    audio_hp_low->Stop(EventStopMode::Immediate);
    audio_hp_low->Release();
    audio_hp_low = nullptr;
}

void SoundManager::PlayOutOfAmmo() {
    if (outofammotimeout > 0.0f) return;
    // Started before the instance is asked for, so the limit holds even when the engine gives
    // none.
    outofammotimeout = kOutOfAmmoPause;
    if (!audio_no_ammo) audio_no_ammo = GetEvent(eSoundType::HUD_no_ammo);
    if (!audio_no_ammo) return;
    PlaceAtMainCamera(*audio_no_ammo);
    audio_no_ammo->Start();
}

bool SoundManager::IsPlayingOutOfAmmo() const { return audio_no_ammo && audio_no_ammo->IsPlaying(); }

bool SoundManager::IsSoundDisabled(eSoundType type) const {
    const int t = static_cast<int>(type);
    // Relies on the enumerators' order: the range runs from 10 to 20 and so takes in BulletHit at
    // 14, while MilitaryRadio at 18 is let through.
    return AudioHooks::SlowDevice() && t >= static_cast<int>(eSoundType::AMB_JungleDay) &&
           t <= static_cast<int>(eSoundType::Alarm) && type != eSoundType::MilitaryRadio;
}

void SoundManager::OnCreate() {
    instance_ = this;
    isLowDevice = true;
    strPerformance = "LowPerformance/";
    strPerformance_low = "_low";
}

void SoundManager::OnFrame() {
    if (!AudioHooks::MissionInProgress().has_value()) return;
    if (!AudioHooks::SoundEnabled() || AudioHooks::PauseOpen()) {
        if (IsPlayingOutOfAmmo()) {
            audio_no_ammo->Stop(EventStopMode::AllowFadeOut);
            audio_no_ammo->Release();
            audio_no_ammo = nullptr;
        }
        // Returning here holds both timers, so a pause does not use up the wait.
        return;
    }
    // The timers may run far below zero; the guards only ask whether they are above it.
    outofammotimeout -= Time::deltaTime();
    soldierTimeout -= Time::deltaTime();
    if (audio_no_ammo) PlaceAtMainCamera(*audio_no_ammo);
}

void SoundManager::OnDestroy() {
    if (audio_no_ammo) {
        if (audio_no_ammo->IsPlaying()) audio_no_ammo->Stop(EventStopMode::AllowFadeOut);
        audio_no_ammo->Release();
        audio_no_ammo = nullptr;
    }
    // OnCreate stores the newest component, so an older one going away must not clear it.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace sky

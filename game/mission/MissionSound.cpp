/*
 * Fetches sound events from the SoundManager, starts them and keeps their pointers until
 * DestroyVoices stops and releases them. InitVoices overwrites those pointers, so RefreshMusic
 * tears the voices down before it builds them again. Without a SoundManager or an event the
 * matching steps are skipped, so a mission can run silent. Delayed steps look the controller up
 * again when they fire, because the mission may have ended meanwhile.
 */
#include "game/mission/MissionSound.h"

#include <algorithm>

#include "audio/EventInstance.h"
#include "core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/profile/User.h"
#include "game/root/CGame.h"
#include "game/root/Util.h"

namespace sky {

void MissionSound::InitVoices() {
    SoundManager* sm = SoundManager::Instance();
    if (sm) {
        using S = SoundManager::eSoundType;
        using A = Mission::eAmbient;
        switch (gm_.mission.AmbientType) {
            case A::Day:
                audio_ambient = sm->GetEvent(S::AMB_JungleDay);
                if (audio_ambient) audio_ambient->SetParameter("Flames", gm_.isInflames ? 1.0f : 0.0f);
                break;
            case A::Sunset: audio_ambient = sm->GetEvent(S::AMB_JungleSunset); break;
            case A::Storm:
                audio_ambient = sm->GetEvent(S::AMB_JungleRain);
                if (audio_ambient) audio_ambient->SetParameter("Thunder", 0.0f);
                break;
            // None still plays the day ambience, but leaves its Flames parameter unset.
            case A::None: audio_ambient = sm->GetEvent(S::AMB_JungleDay); break;
        }
        if (audio_ambient) audio_ambient->Start();
        audio_warfare = sm->GetEvent(S::AMB_Warfare);
        if (audio_warfare) {
            audio_warfare->SetParameter("Intensity", static_cast<float>(gm_.mission.WarfareIntensity));
            audio_warfare->Start();
        }
        const float intensity = static_cast<float>(gm_.mission.MilitaryIntensity);
        Util::CallWithDelay(
            [intensity] {
                GameManager* gm = GameManager::Current();
                SoundManager* s = SoundManager::Instance();
                // The radio may already exist: if the voices are rebuilt within the 3 seconds, two
                // callbacks are pending, and the second one to run must not replace the event the
                // first one started.
                if (!gm || !s || !User::IsSoundEnabled || gm->sound.audio_military_radio_bg) return;
                gm->sound.audio_military_radio_bg = s->GetEvent(SoundManager::eSoundType::MilitaryRadioBG);
                if (gm->sound.audio_military_radio_bg) {
                    gm->sound.audio_military_radio_bg->SetParameter("Intensity", intensity);
                    gm->sound.audio_military_radio_bg->Start();
                }
            },
            3.0f);
    }
    if (gm_.helicopter) gm_.helicopter->InitVoices();
}

void MissionSound::DestroyVoices() {
    // Takes the members' addresses so that each can be nulled after its release; a second call
    // then finds no event to release twice.
    for (EventInstance** e : {&audio_ambient, &audio_warfare, &audio_military_radio_bg})
        if (*e) {
            (*e)->Stop(EventStopMode::Immediate);
            (*e)->Release();
            *e = nullptr;
        }
    if (gm_.helicopter) gm_.helicopter->DestroyVoices();
}

void MissionSound::InitMusic() {
    const bool menu = Engine::Instance().activeSceneName() == "Menu";
    AudioManager::Instance().PlayBGM(menu ? AudioManager::kMusicMenu : AudioManager::kMusicIngame, false);
    // Remembers that music was requested, so RefreshMusic does not request it again while music
    // stays enabled.
    musicHeld_ = true;
}

void MissionSound::DestroyMusic() {
    if (audio_music) {
        audio_music->Stop(EventStopMode::Immediate);
        audio_music->Release();
        audio_music = nullptr;
    }
    musicHeld_ = false;
}

void MissionSound::RefreshMusic() {
    if (!User::IsMusicEnabled) DestroyMusic();
    else if (!musicHeld_) InitMusic();
    DestroyVoices();
    if (User::IsSoundEnabled) InitVoices();
}

void MissionSound::UpdatePlacement() {
    const GameObject* cam = CGame::mainCamera();
    if (!cam) return;
    for (EventInstance* e : {audio_ambient, audio_warfare})
        if (e) e->Set3DPosition(cam->position());
    // The distance from helicopter to camera is capped at 20: a distance of 12 passes as 12, one
    // of 35 as 20.
    if (audio_warfare && gm_.helicopter)
        audio_warfare->SetParameter(
            "Distance", std::clamp(glm::distance(gm_.helicopter->gameObject().position(), cam->position()), 0.0f, 20.0f));
}

// Stays silent in attack missions and when the helicopter is missing or killed.
void MissionSound::PlaySuccessCue() {
    if (!gm_.mission.IsAttackMission() && gm_.helicopter && !gm_.helicopter->IsKilled())
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoldierSuccess();
}

void MissionSound::PlayPickup() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayGUISoilderPickUp();
}

void MissionSound::PlayAlarm() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayAlarm();
}

// Raises the Thunder parameter to 6 and has it lowered to 0 after 2 seconds; outside storm
// missions it does nothing.
void MissionSound::PlayThunder() {
    if (!audio_ambient || gm_.mission.AmbientType != Mission::eAmbient::Storm) return;
    audio_ambient->SetParameter("Thunder", 6.0f);
    Util::CallWithDelay(
        [] {
            if (GameManager* gm = GameManager::Current(); gm && gm->sound.audio_ambient) gm->sound.audio_ambient->SetParameter("Thunder", 0.0f);
        },
        2.0f);
}

}  // namespace sky

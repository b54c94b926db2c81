#include "game/audio/AudioManager.h"

#include "audio/AudioSource.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "game/audio/AudioHooks.h"
#include "log/Log.h"

namespace sky {
namespace {

constexpr const char* kObjectName = "/AudioManager";
constexpr const char* kIngameMusic = "Sounds/BG";
constexpr const char* kMenuMusic = "Sounds/BG2";
constexpr const char* kClick = "Sounds/Btn";

GameObject* Host() { return Engine::Instance().Find(kObjectName); }

}  // namespace

AudioManager& AudioManager::Instance() {
    if (AudioManager* stored = instance_.get()) return *stored;
    if (!unattached_) unattached_ = new AudioManager();
    instance_ = unattached_;
    return *unattached_;
}

// The stored reference is cleared before the delete so that it does not point at a freed object.
// References that callers got to the unattached instance end here.
void AudioManager::ResetInstance() {
    instance_.reset();
    delete unattached_;
    unattached_ = nullptr;
}

void AudioManager::OnCreate() {
    AudioManager* stored = instance_.get();
    if (stored && stored != this && stored != unattached_) {
        Engine::Instance().Destroy(&gameObject());
        return;
    }
    // The unattached stand-in stays alive: callers may still hold it, and it plays through
    // this object anyway.
    instance_ = this;
    Engine::Instance().MarkPersistent(&gameObject());
}

void AudioManager::OnDestroy() {
    // A duplicate that OnCreate destroyed must not clear the reference to the one that stays.
    if (instance_.get() == this) instance_.reset();
}

AudioSource* AudioManager::BGM() {
    GameObject* host = Host();
    if (!host) {
        log::Debug("AudioManager: the scene has no object named AudioManager");
        return nullptr;
    }
    AudioSource* s = host->GetComponent<AudioSource>();
    if (!s) log::Debug("AudioManager: '{}' has no audio source for the music", host->path());
    return s;
}

AudioSource* AudioManager::ChildSource(std::size_t index, const char* what) {
    GameObject* host = Host();
    if (!host) {
        log::Debug("AudioManager: the scene has no object named AudioManager");
        return nullptr;
    }
    if (host->children().size() <= index) {
        log::Debug("AudioManager: '{}' has no child for {}", host->path(), what);
        return nullptr;
    }
    GameObject* child = host->children()[index];
    AudioSource* s = child->GetComponent<AudioSource>();
    if (!s) log::Debug("AudioManager: '{}' has no audio source for {}", child->path(), what);
    return s;
}

AudioSource* AudioManager::GUISound() { return ChildSource(0, "GUI sounds"); }
AudioSource* AudioManager::OtherSound() { return ChildSource(1, "other sounds"); }

void AudioManager::PlayBGM(int type, bool isInit) {
    AudioSource* bgm = BGM();
    if (!bgm) return;
    // Set before the type is checked, so an unknown type still updates the mute but leaves clip
    // and playback alone.
    bgm->SetMute(!AudioHooks::MusicEnabled());
    if (type == kMusicIngame) bgm->SetClip(kIngameMusic);
    else if (type == kMusicMenu) bgm->SetClip(kMenuMusic);
    else return;
    if (!bgm->isPlaying()) bgm->Play();
    if (isInit) bgm->Stop();
}

void AudioManager::PlayGUISound() {
    AudioSource* gui = GUISound();
    if (!gui) return;
    gui->SetClip(kClick);
    gui->SetMute(!AudioHooks::SoundEnabled());
    gui->Play();
}

void AudioManager::PlayOtherSound(const std::string& soundPath, bool loop, bool isInit) {
    AudioSource* other = OtherSound();
    if (!other) return;
    other->SetClip(soundPath);
    other->SetLoop(loop);
    other->SetMute(!AudioHooks::SoundEnabled());
    // Play is skipped while the source is already playing; the mute above still follows the switch
    // on each call.
    if (!other->isPlaying()) other->Play();
    if (isInit) other->Stop();
}

}  // namespace sky

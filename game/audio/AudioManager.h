#pragma once
#include <string>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class AudioSource;

// Plays the game's clips through the persistent "AudioManager" object: music on its own
// audio source, the GUI click on its first child's, other sounds (the rotor loop) on its
// second child's. One per process: a later copy destroys itself.
class AudioManager : public Component {
public:
    static constexpr int kMusicMenu = 0;
    static constexpr int kMusicIngame = 1;

    // The stored instance; without one an unattached instance is made and stored, which
    // still plays through the scene's "AudioManager" object when there is one.
    static AudioManager& Instance();

    // 1 for in-game music, 0 for menu music. With isInit the clip is loaded but left silent.
    void PlayBGM(int type, bool isInit);
    void PlayGUISound();
    void PlayOtherSound(const std::string& soundPath, bool loop, bool isInit);

    // The sources the operations use; nullptr when the scene lacks them.
    static AudioSource* BGM();
    static AudioSource* GUISound();
    static AudioSource* OtherSound();

    void OnCreate() override;
    void OnDestroy() override;

    // Forgets the stored instance (tests, shutdown).
    static void ResetInstance();

private:
    static AudioSource* ChildSource(std::size_t index, const char* what);

    static inline Ref<AudioManager> instance_;
    // Not a unique_ptr: it must outlive the object registry at process exit.
    static inline AudioManager* unattached_ = nullptr;
};

}  // namespace sky

#pragma once

namespace sky {

// What the root needs of a scene's mission controller (found at "/GameManager").
class IMissionController {
public:
    virtual ~IMissionController() = default;
    virtual void Init() = 0;
    virtual bool IsInProgress() const = 0;
    virtual bool IsTutorialMission() const = 0;
    virtual void DestroyMusic() = 0;
    // The tutorial scene starts play at once: HUD on, ammunition collected, in progress.
    virtual void StartTutorialPlay() = 0;
    // The hangar's play button: fit the chosen helicopter and weapons, fill the tank, start.
    virtual void PlayFromHangar() = 0;
    // The back button rests in the tutorial while the helicopter is destroyed.
    virtual bool IsHeliAlive() const { return true; }
};

}  // namespace sky

#pragma once

namespace sky {

class IMissionRadar;

// What the mission controller tells the in-mission HUD. The HUD implements it; a scene
// without a HUD template simply has none.
class IMissionHud {
public:
    virtual ~IMissionHud() = default;
    virtual void Init() = 0;
    virtual void SetGoalMax(int max) = 0;
    virtual void ShowGoal(int value) = 0;
    virtual void SetOnBoardMax(int max) = 0;
    virtual void ShowOnBoard(int value) = 0;
    virtual void ShowHealth(float ratio) = 0;
    virtual void ShowTime(float seconds) = 0;
    virtual void HideControlButtons() = 0;
    virtual void CollectAmmoTypes() = 0;
    virtual void ShowCoins() = 0;
    virtual void EmptyAmmoAchi() = 0;
    // A dogtag was picked up: the HUD shows how many this mission has given so far.
    virtual void ShowDogtags() {}
    // The radar inside the HUD, or nullptr.
    virtual IMissionRadar* Radar() = 0;
};

}  // namespace sky

#pragma once

namespace sky {

// What the root needs of the menu layer (the screens build it).
class IMenuLayer {
public:
    virtual ~IMenuLayer() = default;
    virtual void ShowStartGameGUI() = 0;  // the hangar
    virtual void ShowMainMenu() = 0;
    virtual void ShowMissionSelect() = 0;
};

}  // namespace sky

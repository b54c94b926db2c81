#pragma once

namespace sky {

// What the root needs of the popup layer (the screens build it).
class IPopupLayer {
public:
    virtual ~IPopupLayer() = default;
    virtual void Init() = 0;  // prepares it for play in a game scene
    virtual void ShowLoadingGUI() = 0;
    virtual void ShowPauseGUI() = 0;
    virtual bool IsPauseGUIOpen() const = 0;
};

}  // namespace sky

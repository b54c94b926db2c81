#pragma once

namespace sky {

struct Result;

// The popup layer's mission screens, as the mission controller opens and asks them.
class IMissionScreens {
public:
    virtual ~IMissionScreens() = default;
    virtual bool IsWaitPopupOpen() const = 0;
    virtual bool IsCheckpointPanelShowing() const = 0;
    virtual void CloseTutorialPopup() = 0;
    virtual void ShowMissionCompletedGUI(const Result& result) = 0;
    virtual void ShowTutorialSuccessGUI(const Result& result) = 0;
    virtual void ShowMissionFailedGUI(const Result& result) = 0;
    virtual void ShowNotificationGUI() = 0;
};

}  // namespace sky

#pragma once

namespace sky {

class SafeZone;

// The popup layer's checkpoint screen, opened by a checkpoint zone the helicopter lands in.
class ICheckpointScreen {
public:
    virtual ~ICheckpointScreen() = default;
    virtual void ShowCheckpointGUI(SafeZone& zone) = 0;
    virtual void CloseCheckpointGUI(bool immediately) = 0;
};

}  // namespace sky

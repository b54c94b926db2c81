#pragma once
#include <string>

namespace sky {

// The F3 overlay: frame rate, frame time, CPU render time and physics time.
class DebugOverlay {
public:
    bool visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    void Toggle() { visible_ = !visible_; }
    // True when the key (an SDL keycode) was the overlay's toggle.
    bool HandleKey(int sdlKeycode);

    void RecordFrame(float frameSeconds, float renderCpuSeconds);
    // The engine reports how long the physics steps of the frame took.
    void SetPhysicsTime(float seconds) { physics_ = seconds; }

    float fps() const { return frame_ > 0.0f ? 1.0f / frame_ : 0.0f; }
    float frameMilliseconds() const { return frame_ * 1000.0f; }
    std::string Text(const std::string& gpuName) const;

private:
    bool visible_ = false;
    float frame_ = 0.0f;  // smoothed
    float cpu_ = 0.0f;
    float physics_ = 0.0f;
};

}  // namespace sky

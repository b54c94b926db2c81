#pragma once

namespace sky {

// The engine's quality level (0 low .. 3 max) and frame-rate target; effects read them.
class QualitySettings {
public:
    static int level() { return level_; }
    static void SetLevel(int level) { level_ = level < 0 ? 0 : (level > 3 ? 3 : level); }
    static int targetFrameRate() { return targetFrameRate_; }
    // 0 or less: no cap beyond vsync.
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    static inline int level_ = 2;
    static inline int targetFrameRate_ = 60;
};

}  // namespace sky

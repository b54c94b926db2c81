#include "render/DebugOverlay.h"

#include <SDL2/SDL_keycode.h>
#include <spdlog/fmt/fmt.h>

namespace sky {

bool DebugOverlay::HandleKey(int key) {
    if (key != SDLK_F3) return false;
    Toggle();
    return true;
}

void DebugOverlay::RecordFrame(float frameSeconds, float cpuSeconds) {
    // Smoothed so the numbers can be read; the first frame sets them outright.
    const float k = frame_ == 0.0f ? 1.0f : 0.1f;
    frame_ += (frameSeconds - frame_) * k;
    cpu_ += (cpuSeconds - cpu_) * k;
}

std::string DebugOverlay::Text(const std::string& gpuName) const {
    return fmt::format("FPS {:.0f}\nFrame {:.2f} ms (render CPU {:.2f} ms)\nPhysics {:.2f} ms\n{}", fps(), frame_ * 1000.0f,
                       cpu_ * 1000.0f, physics_ * 1000.0f, gpuName);
}

}  // namespace sky

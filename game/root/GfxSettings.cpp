/*
 * Converts the real screen size to a width on the 768-high reference screen.
 */
#include "game/root/GfxSettings.h"

#include "input/Input.h"

namespace sky {

GfxSettings& GfxSettings::Instance() {
    static GfxSettings instance;
    return instance;
}

int GfxSettings::GetScreenRealWidth() const { return Input::screenWidth(); }
int GfxSettings::GetScreenRealHeight() const { return Input::screenHeight(); }

int GfxSettings::GetScreenWidth() const {
    const int h = GetScreenRealHeight();
    if (h <= 0) return 0;
    // Keeps the aspect ratio and truncates: 1920 by 1080 gives 1365.
    return static_cast<int>(768.0f / static_cast<float>(h) * static_cast<float>(GetScreenRealWidth()));
}

}  // namespace sky

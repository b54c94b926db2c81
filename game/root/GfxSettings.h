#pragma once

namespace sky {

// Screen sizes measured against the 768-pixel-high reference screen the layouts use.
class GfxSettings {
public:
    static GfxSettings& Instance();
    bool IsRetinaDisplay() const { return false; }
    int GetScreenHeight() const { return 768; }
    int GetScreenWidth() const;
    int GetScreenRealWidth() const;
    int GetScreenRealHeight() const;
};

}  // namespace sky

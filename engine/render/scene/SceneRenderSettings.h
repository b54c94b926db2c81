#pragma once
#include "core/Color.h"
#include "core/Component.h"

namespace sky {

// A scene's fog, ambient light and sky, written into the current RenderSettings when the
// scene's object is created. Later changes go to RenderSettings::current() directly.
class SceneRenderSettings : public Component {
public:
    bool fog = true;
    Color fogColor{0.72f, 0.78f, 0.84f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 250.0f;
    Color ambientColor{0.50f, 0.53f, 0.60f, 1.0f};
    float ambientIntensity = 1.0f;
    Color skyHorizon{0.78f, 0.84f, 0.90f, 1.0f};
    Color skyZenith{0.32f, 0.52f, 0.82f, 1.0f};
    Color skyBlendColor{0.10f, 0.09f, 0.08f, 1.0f};
    float skyBlend = 0.0f;

    void OnCreate() override { Apply(); }
    void Apply() const;
};

}  // namespace sky

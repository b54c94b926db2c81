/*
 * Copies a scene's fog, ambient and sky values over the current render settings; a new member
 * needs its own line here to take effect.
 */
#include "render/scene/SceneRenderSettings.h"

#include "render/RenderSettings.h"

namespace sky {

void SceneRenderSettings::Apply() const {
    RenderSettings& s = RenderSettings::current();
    s.fog = fog;
    s.fogColor = fogColor;
    s.fogStart = fogStart;
    s.fogEnd = fogEnd;
    s.ambientColor = ambientColor;
    s.ambientIntensity = ambientIntensity;
    s.skyHorizon = skyHorizon;
    s.skyZenith = skyZenith;
    s.skyBlendColor = skyBlendColor;
    s.skyBlend = skyBlend;
}

}  // namespace sky

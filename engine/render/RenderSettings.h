#pragma once
#include <glm/glm.hpp>

namespace sky {

// The scene's fog, ambient light, sun and sky. One set is current; scenery effects
// (cave and fire volumes, lightning) change it while the mission runs.
struct RenderSettings {
    bool fog = true;
    glm::vec4 fogColor{0.72f, 0.78f, 0.84f, 1.0f};
    float fogStart = 40.0f;  // linear fog, distances from the camera
    float fogEnd = 250.0f;

    glm::vec4 ambientColor{0.50f, 0.53f, 0.60f, 1.0f};
    float ambientIntensity = 1.0f;

    // Used when the scene has no enabled light.
    glm::vec3 sunDirection{-0.4f, -0.8f, 0.45f};  // the way the light travels
    glm::vec4 sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 0.9f;

    // Background gradient, horizon to zenith; skyBlend mixes both towards skyBlendColor.
    glm::vec4 skyHorizon{0.78f, 0.84f, 0.90f, 1.0f};
    glm::vec4 skyZenith{0.32f, 0.52f, 0.82f, 1.0f};
    glm::vec4 skyBlendColor{0.10f, 0.09f, 0.08f, 1.0f};
    float skyBlend = 0.0f;

    static RenderSettings& current();
    static void ResetCurrent() { current() = RenderSettings(); }
};

}  // namespace sky

#pragma once
#include <glm/glm.hpp>

namespace sky {

// What an emitter makes. Sizes and speeds are world units; times are seconds.
struct ParticleSettings {
    bool emitting = true;
    float rate = 10.0f;           // particles per second while emitting
    int burst = 0;                // particles emitted at once by Play()
    float lifetime = 1.0f;
    float lifetimeRandom = 0.0f;  // fraction of lifetime taken off at random
    float startSize = 0.5f;
    float endSize = 0.5f;
    float startSpeed = 1.0f;
    float speedRandom = 0.0f;     // fraction of startSpeed taken off at random
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // emitter-local
    float spread = 15.0f;         // cone half-angle, degrees
    float shapeRadius = 0.0f;     // births spread over a sphere of this radius
    glm::vec3 gravity{0.0f};
    float drag = 0.0f;            // fraction of speed lost per second
    int maxParticles = 500;
    bool additive = false;        // glowing effects (fire, sparks) add light
};

}  // namespace sky

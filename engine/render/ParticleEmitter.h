#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "render/ParticleSettings.h"

namespace sky {

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float life;
    glm::vec4 color;  // current, updated by Simulate
    float size;       // current
};

// A CPU particle simulation in world space. Drawn as camera-facing quads by the renderer.
class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleSettings& settings = {}, std::uint32_t seed = 1);

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Starts emitting and fires the burst.
    void Play();
    // Stops emitting; living particles finish their lives.
    void Stop();
    void Clear() { particles_.clear(); }
    bool isEmitting() const { return settings_.emitting; }
    bool isAlive() const { return settings_.emitting || !particles_.empty(); }

    // Emits count particles now at the emitter's pose.
    void Emit(int count);
    // Moves the emitter (births happen here) and advances every particle.
    void Simulate(float dt, const glm::mat4& emitterToWorld);
    void SetPose(const glm::mat4& emitterToWorld) { pose_ = emitterToWorld; }

    const std::vector<Particle>& particles() const { return particles_; }

private:
    void Spawn();
    float Random01() { return uniform_(rng_); }

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    glm::mat4 pose_{1.0f};
    float pending_ = 0.0f;  // fractional births carried to the next step
    std::minstd_rand rng_;
    std::uniform_real_distribution<float> uniform_{0.0f, 1.0f};
};

}  // namespace sky

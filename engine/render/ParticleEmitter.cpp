/*
 * Simulates particles on the CPU. Each Simulate call with a positive dt stores the emitter's pose,
 * ages and moves the living particles, removes the expired ones and then spawns the births due, so
 * newborns are not aged in the step that makes them. Play and Emit spawn at the last stored pose,
 * so the pose must be set before a burst.
 */
#include "render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace sky {

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings, std::uint32_t seed) : settings_(settings), rng_(seed) {}

void ParticleEmitter::Play() {
    settings_.emitting = true;
    Emit(settings_.burst);
}

void ParticleEmitter::Stop() {
    settings_.emitting = false;
    pending_ = 0.0f;
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    const auto& s = settings_;
    // A random direction inside the cone around the emitter's direction.
    glm::vec3 axis = glm::length(s.direction) > 0 ? glm::normalize(s.direction) : glm::vec3(0, 1, 0);
    // The helper must not be nearly parallel to axis, or the cross product below would shrink
    // towards zero.
    glm::vec3 side = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(axis, side)), v = glm::cross(axis, u);
    float cosMax = std::cos(glm::radians(std::clamp(s.spread, 0.0f, 180.0f)));
    // Drawing the cosine evenly spreads directions evenly over the cone's solid angle; a spread of
    // 180 covers the whole sphere.
    float cosT = 1.0f - Random01() * (1.0f - cosMax), sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Random01() * glm::two_pi<float>();
    glm::vec3 dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;

    glm::vec3 offset(0.0f);
    if (s.shapeRadius > 0.0f) {
        glm::vec3 r(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1);
        offset = r * s.shapeRadius;
    }
    Particle p;
    p.position = glm::vec3(pose_ * glm::vec4(offset, 1.0f));
    float speed = s.startSpeed * (1.0f - s.speedRandom * Random01());
    // Normalizing keeps the pose's scale out of the speed.
    p.velocity = glm::normalize(glm::vec3(pose_ * glm::vec4(dir, 0.0f))) * speed;
    p.age = 0.0f;
    // The floor keeps Simulate from dividing by a zero life.
    p.life = std::max(0.01f, s.lifetime * (1.0f - s.lifetimeRandom * Random01()));
    p.color = s.startColor;
    p.size = s.startSize;
    particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt, const glm::mat4& emitterToWorld) {
    pose_ = emitterToWorld;
    if (dt <= 0.0f) return;
    const auto& s = settings_;
    // Without the floor at 0, a long step with strong drag would reverse the velocity.
    float damp = std::max(0.0f, 1.0f - s.drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + s.gravity * dt) * damp;
        p.position += p.velocity * dt;
        float t = std::min(p.age / p.life, 1.0f);
        p.color = glm::mix(s.startColor, s.endColor, t);
        p.size = glm::mix(s.startSize, s.endSize, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (s.emitting && s.rate > 0.0f) {
        // At rate 10 and dt 0.25, 2.5 births are due: 2 now, 0.5 carried over. Births beyond
        // maxParticles are dropped, not owed.
        pending_ += s.rate * dt;
        int n = static_cast<int>(pending_);
        pending_ -= static_cast<float>(n);
        Emit(n);
    }
}

}  // namespace sky

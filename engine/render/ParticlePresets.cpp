/*
 * Fills ParticleSettings for a handful of named effects, leaving unset fields at their defaults.
 * Find picks a builder by exact, case-sensitive name and returns a fresh copy, so a caller can
 * tune the result without touching the preset. Fading comes from the colours: each preset ends
 * with alpha 0.
 */
#include "render/ParticlePresets.h"

namespace sky {

namespace {

ParticleSettings Dust() {
    ParticleSettings s;
    s.rate = 30; s.lifetime = 1.6f; s.lifetimeRandom = 0.4f;
    s.startSize = 0.6f; s.endSize = 2.2f; s.startSpeed = 2.5f; s.speedRandom = 0.6f;
    s.startColor = {0.72f, 0.64f, 0.50f, 0.55f}; s.endColor = {0.78f, 0.72f, 0.60f, 0.0f};
    s.spread = 80; s.shapeRadius = 0.8f; s.drag = 1.2f; s.gravity = {0, 0.3f, 0};
    return s;
}

ParticleSettings Smoke() {
    ParticleSettings s;
    s.rate = 12; s.lifetime = 3.0f; s.lifetimeRandom = 0.3f;
    s.startSize = 0.5f; s.endSize = 2.5f; s.startSpeed = 1.2f; s.speedRandom = 0.3f;
    s.startColor = {0.25f, 0.25f, 0.25f, 0.7f}; s.endColor = {0.5f, 0.5f, 0.5f, 0.0f};
    s.spread = 12; s.shapeRadius = 0.15f; s.gravity = {0, 0.4f, 0}; s.drag = 0.2f;
    return s;
}

// Shrinks as it rises, unlike smoke, and is drawn additively.
ParticleSettings Fire() {
    ParticleSettings s;
    s.rate = 40; s.lifetime = 0.7f; s.lifetimeRandom = 0.4f;
    s.startSize = 0.7f; s.endSize = 0.15f; s.startSpeed = 1.8f; s.speedRandom = 0.4f;
    s.startColor = {1.0f, 0.75f, 0.25f, 0.9f}; s.endColor = {0.9f, 0.15f, 0.02f, 0.0f};
    s.spread = 10; s.shapeRadius = 0.25f; s.gravity = {0, 1.5f, 0}; s.additive = true;
    return s;
}

// A one-shot: rate 0 leaves the births to Play's burst of 60. Spread 180 sends them in all
// directions, at speeds from 2.1 to 7.
ParticleSettings Explosion() {
    ParticleSettings s;
    s.emitting = false; s.rate = 0; s.burst = 60; s.lifetime = 0.9f; s.lifetimeRandom = 0.5f;
    s.startSize = 1.2f; s.endSize = 2.8f; s.startSpeed = 7.0f; s.speedRandom = 0.7f;
    s.startColor = {1.0f, 0.85f, 0.4f, 1.0f}; s.endColor = {0.6f, 0.1f, 0.02f, 0.0f};
    s.spread = 180; s.shapeRadius = 0.3f; s.drag = 2.5f; s.additive = true;
    return s;
}

// Also burst-only, but pulled down by gravity; speeds run from 4.5 to 9.
ParticleSettings Sparks() {
    ParticleSettings s;
    s.emitting = false; s.rate = 0; s.burst = 25; s.lifetime = 0.5f; s.lifetimeRandom = 0.5f;
    s.startSize = 0.12f; s.endSize = 0.04f; s.startSpeed = 9.0f; s.speedRandom = 0.5f;
    s.startColor = {1.0f, 0.95f, 0.6f, 1.0f}; s.endColor = {1.0f, 0.5f, 0.1f, 0.0f};
    s.spread = 60; s.gravity = {0, -9.81f, 0}; s.additive = true;
    return s;
}

}  // namespace

// This list and the chain in Find are separate, so a new preset has to be added to both.
const std::vector<std::string_view>& ParticlePresets::names() {
    static const std::vector<std::string_view> n{"dust", "smoke", "fire", "explosion", "sparks"};
    return n;
}

std::optional<ParticleSettings> ParticlePresets::Find(std::string_view name) {
    if (name == "dust") return Dust();
    if (name == "smoke") return Smoke();
    if (name == "fire") return Fire();
    if (name == "explosion") return Explosion();
    if (name == "sparks") return Sparks();
    return std::nullopt;
}

}  // namespace sky

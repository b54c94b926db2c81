/*
 * Connects a particle emitter to its object: settings come from a preset and then the overrides,
 * the pose from the object's transform, and each frame advances the simulation by the scaled time
 * step.
 */
#include "render/scene/ParticleSystem.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "render/Renderer.h"
#include "render/ParticlePresets.h"

namespace sky {

std::string ParticleSystem::SetPreset(const std::string& name) {
    auto s = ParticlePresets::Find(name);
    if (!s) {
        std::string known;
        for (auto n : ParticlePresets::names()) known += (known.empty() ? "" : ", ") + std::string(n);
        return "'" + name + "' is not one of " + known;
    }
    preset = name;
    // Replaces the settings whole, which is why overrides wait for OnCreate: applied earlier, a
    // preset would wipe them out.
    emitter_.settings() = *s;
    return "";
}

void ParticleSystem::Play() {
    // The pose is refreshed first because the object may have moved since the last frame's
    // simulation.
    emitter_.SetPose(gameObject().localToWorld());
    emitter_.Play();
}

void ParticleSystem::Emit(int count) {
    emitter_.SetPose(gameObject().localToWorld());
    emitter_.Emit(count);
}

void ParticleSystem::OnCreate() {
    for (auto& change : overrides_) change(emitter_.settings());
    overrides_.clear();
    emitter_.SetPose(gameObject().localToWorld());
    // Read after the overrides so that they can change it. The flag is then cleared, leaving the
    // start to playOnAwake or a later Play.
    bool emitting = emitter_.settings().emitting;
    emitter_.settings().emitting = false;
    if (playOnAwake && emitting) emitter_.Play();
}

void ParticleSystem::OnFrame() { emitter_.Simulate(Time::deltaTime(), gameObject().localToWorld()); }

bool ParticleSystem::WorldBounds(glm::vec3& mn, glm::vec3& mx) const {
    glm::vec3 origin = gameObject().position();
    // The emitter itself counts, so a system about to emit is seen before its first particle.
    float reach = emitter_.settings().startSize;
    mn = origin - glm::vec3(reach);
    mx = origin + glm::vec3(reach);
    for (const Particle& p : emitter_.particles()) {
        // Padded by the full particle size on each side, not half of it.
        mn = glm::min(mn, p.position - glm::vec3(p.size));
        mx = glm::max(mx, p.position + glm::vec3(p.size));
    }
    return true;
}

void ParticleSystem::Draw(Renderer& r) { r.DrawParticles(emitter_); }

}  // namespace sky

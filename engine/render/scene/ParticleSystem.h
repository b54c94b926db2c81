#pragma once
#include <functional>
#include <string>
#include <vector>

#include "render/ParticleEmitter.h"
#include "render/scene/Renderable.h"

namespace sky {

// Particles of the object: a preset look ("smoke", "fire", ...) with optional overrides.
// Simulated once per frame in scaled time, so pausing freezes them.
class ParticleSystem : public Renderable {
public:
    std::string preset;      // "" = plain settings
    bool playOnAwake = true;

    ParticleEmitter& emitter() { return emitter_; }
    const ParticleEmitter& emitter() const { return emitter_; }
    ParticleSettings& settings() { return emitter_.settings(); }

    void Play();
    void Stop() { emitter_.Stop(); }
    void Clear() { emitter_.Clear(); }
    void Emit(int count);
    bool isEmitting() const { return emitter_.isEmitting(); }
    bool isAlive() const { return emitter_.isAlive(); }

    // Loading: a preset by name ("" or the error), and overrides kept until OnCreate.
    std::string SetPreset(const std::string& name);
    void AddOverride(std::function<void(ParticleSettings&)> change) { overrides_.push_back(std::move(change)); }

    void OnCreate() override;
    void OnFrame() override;
    bool WorldBounds(glm::vec3& min, glm::vec3& max) const override;
    void Draw(Renderer& renderer) override;

private:
    ParticleEmitter emitter_;
    std::vector<std::function<void(ParticleSettings&)>> overrides_;
};

}  // namespace sky

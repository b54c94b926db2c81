#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "core/Ref.h"

namespace sky {

class Camera;
class GameObject;
class Material;
class MeshRenderer;

// Fades scenery standing in front of the play plane (wholly at z below 0) while it covers the
// helicopter or a soldier on screen, and brings it back once it no longer does.
class SceneryFader {
public:
    float fadedAlpha = 0.25f;
    float fadeRate = 4.0f;  // alpha per second
    float rescanEvery = 0.5f;  // seconds between looks for scenery in front; it rarely moves

    // Screen boxes to keep clear: the helicopter and the soldiers near it.
    void Update(const Camera& lens, const GameObject& heli, float dt);
    // Every faded renderer back as it was.
    void Restore();
    bool IsFaded(const MeshRenderer& r) const;

private:
    struct Candidate {
        Ref<MeshRenderer> renderer;
        glm::vec3 lo, hi;
    };
    void Rescan();
    struct Faded {
        Ref<MeshRenderer> renderer;
        float alpha = 1.0f;
        std::vector<std::shared_ptr<Material>> materials;  // the parts' own, to put back
        std::vector<float> alphas;
    };
    void Apply(Faded& f);
    void PutBack(Faded& f) const;
    std::shared_ptr<Material> Twin(const std::shared_ptr<Material>& m);

    std::vector<Candidate> candidates_;
    float rescanIn_ = 0.0f;
    size_t renderersSeen_ = 0;
    std::unordered_map<const MeshRenderer*, Faded> faded_;
    struct TwinOf {
        std::weak_ptr<Material> source;  // an address alone may come back as another material
        std::shared_ptr<Material> twin;
    };
    std::unordered_map<const Material*, TwinOf> twins_;
};

}  // namespace sky

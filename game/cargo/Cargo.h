#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Ref.h"
#include "game/mission/SaveableObject.h"

namespace sky {

class Rigidbody;
class TypeRegistry;

// A crate to carry on the hook: waiting ("Cargo"), hooked ("SavedCargo"), delivered ("Saved").
class Cargo : public SaveableObject {
public:
    // ---- Level data ----
    Ref<GameObject> Helper;
    glm::vec3 FixingPoint{0.0f, 0.3f, 0.0f};
    std::vector<Ref<GameObject>> safeZones;

    // ---- Run time ----
    glm::vec3 startPos{0.0f};
    glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 1.0f;

    // ---- Checkpoint copies ----
    bool saved = false;
    bool linked = false;

    // The x positions crates took during the current checkpoint reset, so none lands on another.
    static inline std::vector<float> Xs;

    bool IsValidSafeZone(const GameObject& zone) const;
    void ShowHelper(bool on);
    // The hook let go because the helicopter was lost: back to where the mission started.
    void ReturnToStart();
    Rigidbody* body() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void Save() override;
    void Reset() override;

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky

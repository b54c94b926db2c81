#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Ref.h"
#include "game/mission/SaveableObject.h"

namespace sky {

class TypeRegistry;

// A building the player must protect. Shots that reach it take from its health; at 0 it
// shows its ruin in place of the intact model and leaves the radar.
class TargetObject : public SaveableObject {
public:
    // ---- Level data ----
    float health = 1000.0f;
    Ref<GameObject> alive, dead;

    // ---- Run time ----
    float saved_health = 0.0f;

    void AddHealth(float value);
    bool IsDestroyed() const { return destroyed_; }
    float GetHPRate() const override { return fullHealth_ > 0.0f ? health / fullHealth_ : 0.0f; }

    void OnCreate() override;
    void OnStart() override;
    void Save() override;
    void Reset() override;

    static void RegisterType(TypeRegistry& types);

private:
    float fullHealth_ = 0.0f;
    bool destroyed_ = false;
    // Where the ruin hangs before it is shown, so a reset can put it back.
    Ref<GameObject> deadParent_;
    glm::vec3 deadLocalPosition_{0.0f};
    glm::quat deadLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sky

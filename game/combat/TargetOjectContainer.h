#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Ref.h"
#include "game/mission/IDefendedTargets.h"
#include "game/mission/SaveableObject.h"

namespace sky {

class TargetObject;
class TypeRegistry;

// The buildings of a mission to defend, as one total: the targets found on this object and
// below it. A ruin counts 0, never less; the group's object stays active while any stands.
class TargetOjectContainer : public SaveableObject, public IDefendedTargets {
public:
    std::vector<Ref<TargetObject>> objects;
    float fullHealth = 0.0f;
    float health = 0.0f;

    float GetHealth() const override;
    float GetFullHealth() const override { return fullHealth; }
    void Refresh();
    // The standing building nearest to `from`, none beyond `within`.
    TargetObject* NearestStanding(const glm::vec3& from, float within) const;

    // Found when the object is made, so the controller can read the totals at its start.
    void OnCreate() override;
    void OnLateFrame() override;
    void Reset() override;

    static void RegisterType(TypeRegistry& types);

private:
    float lastTotal_ = -1.0f;
};

}  // namespace sky

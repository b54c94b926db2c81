#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "game/combat/CombatParts.h"
#include "game/mission/SaveableObject.h"
#include "physics/Collider.h"
#include "render/scene/ParticleSystem.h"

namespace sky {


// The local pose of one part of a wreck, taken before the wreck is first shown.
struct TransformSave {
    Ref<GameObject> _object;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Every descendant of `root`, depth first, except coins.
    static std::vector<TransformSave> Record(GameObject& root);
    static void Restore(const std::vector<TransformSave>& saves);
};

// An emplaced enemy turret: hit points, smoke that thickens with damage, a wreck with coins
// and its checkpoint state. Its owner or a volume gives it a target and switches it on.
class EnemyWeapon : public SaveableObject {
public:
    // ---- Level data ----
    float lives = 100.0f;
    Ref<GameObject> dead;
    int coinNum = 1;
    Ref<ParticleSystem> smoke;

    // ---- Run time ----
    float max_lives = 100.0f;
    std::vector<TransformSave> transform_saves;
    float saved_life = 0.0f;
    bool saved_enabled = true, saved_collider_enabled = true, saved_destroyed = false;

    virtual void SetTarget(GameObject* /*target*/) {}
    virtual void Activate(bool /*on*/) {}
    // Switched on and given a target.
    virtual bool IsEngaged() const { return false; }
    void Damage(float value);
    void DestroyWeapon();
    bool IsDestroyed() const { return destroyed_; }
    Collider* collider() const { return collider_.get(); }

    float GetHPRate() const override { return max_lives > 0.0f ? lives / max_lives : 0.0f; }
    void Save() override;
    void Reset() override;

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;

    // The fields every kind of turret reads from level data.
    template <class T> static TypeBuilder<T>& AddFields(TypeBuilder<T>& type) {
        return type.Custom("lives", combat::FloatAtLeast(&T::lives, 0.0f, false))
            .template Field<Ref<GameObject>>("dead", &T::dead)
            .template Field<int>("coinNum", &T::coinNum)
            .template Field<Ref<ParticleSystem>>("smoke", &T::smoke);
    }

private:
    Ref<Collider> collider_;
    bool destroyed_ = false;
    bool started_ = false;
    glm::vec3 savedWorldPosition_{0.0f};
    glm::quat savedWorldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sky

#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

// A scene component whose state comes back when a mission continues from a checkpoint.
// Every one joins the process-wide registry when it is created.
class SaveableObject : public Component {
public:
    // Snapshot fields; each kind uses those it needs.
    glm::vec3 savedTransformPosition{0.0f};
    glm::quat savedTransformRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 savedLocalPosition1{0.0f};
    glm::quat savedLocalRotation1{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 savedLocalPosition2{0.0f};
    glm::quat savedLocalRotation2{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<GameObject> savedParent;
    bool savedKilled = false;
    float savedLife = 0.0f;
    bool saved_active = false;
    bool _saved = false;

    void OnCreate() override;

    virtual void OnSaveableStart() {}
    virtual void Save() {}
    virtual void Reset() {}
    virtual float GetHPRate() const { return 1.0f; }

    // Registry.
    static void Init();
    static void Register(SaveableObject& object);
    // Every registered object saves itself, in registration order; one that throws stays unmarked.
    static void SaveObjects();
    static bool Saved() { return saved_; }
    static const std::vector<Ref<SaveableObject>>& objects() { return objects_; }

    static inline std::vector<int> savedammo;
    static inline float savedhealth = 0.0f;

protected:
    static inline bool saved_ = false;

private:
    static inline std::vector<Ref<SaveableObject>> objects_;
};

}  // namespace sky

#pragma once
#include <string>
#include <string_view>

#include "Object.h"
#include "Ref.h"
#include "Routine.h"

namespace sky {

class GameObject;
struct Contact;   // defined by the physics layer
class Collider;   // defined by the physics layer

// Behaviour attached to a scene object. The engine calls the hooks; every hook is optional.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    // The registered type name ("Rigidbody"), or "" for a type that was never registered.
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Removes this component at the end of the frame.
    void Destroy();
    bool isDestroying() const { return destroying_; }

    // Starts a routine owned by this component. It runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Hooks. Created: once, when the object is first active. Started: once, before the
    // first per-frame or physics-step call, after every object of its scene was made.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactExit(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnVisible() {}
    virtual void OnHidden() {}
    virtual void OnHierarchyChanged() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class TypeRegistry;
    friend class Templates;

    GameObject* owner_ = nullptr;
    const struct TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable was called and OnDisable not yet
    bool destroying_ = false;
    int dispatchIndex_ = -1;
};

}  // namespace sky

/*
 * Forwards a component's requests to the engine and its routine scheduler, using the owner's state
 * to decide whether they apply.
 */
#include "Component.h"

#include "Engine.h"
#include "GameObject.h"
#include "TypeRegistry.h"

namespace sky {

Component::~Component() = default;

const std::string& Component::typeName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return type_ ? type_->name : none;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the owner is adopted just the flag changes; Engine::Adopt reads it later and calls
    // the hooks then.
    if (owner_ && owner_->adopted_) Engine::Instance().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy_; }

void Component::Destroy() { Engine::Instance().Destroy(this); }

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    // The caller gets an empty handle here, and the routine is dropped without running.
    if (!owner_ || !owner_->activeInHierarchy_ || destroying_) return {};  // an inactive object runs no routines
    return Engine::Instance().routines().Start(*this, std::move(routine), std::move(name));
}
void Component::StopRoutine(RoutineHandle handle) { Engine::Instance().routines().Stop(handle); }
void Component::StopRoutine(std::string_view name) { Engine::Instance().routines().StopNamed(*this, name); }
void Component::StopAllRoutines() { Engine::Instance().routines().StopAll(*this); }
bool Component::IsRoutineRunning(std::string_view name) const { return Engine::Instance().routines().IsRunning(*this, name); }

}  // namespace sky

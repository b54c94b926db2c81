/*
 * Keeps one process-wide list of saveable objects, which join it on creation and are saved
 * together by one call.
 */
#include "game/mission/SaveableObject.h"

#include <algorithm>
#include <exception>

#include "core/GameObject.h"
#include "log/Log.h"

namespace sky {

void SaveableObject::OnCreate() { Register(*this); }

// Clears the list and the shared flag only; each object's own _saved mark stays.
void SaveableObject::Init() {
    objects_.clear();
    saved_ = false;
}

// Joining twice has no effect, so an object is saved once per pass.
void SaveableObject::Register(SaveableObject& object) {
    const Ref<SaveableObject> ref(&object);
    if (std::find(objects_.begin(), objects_.end(), ref) == objects_.end()) objects_.push_back(ref);
}

void SaveableObject::SaveObjects() {
    // A copy: an object's Save may create saveable objects of its own.
    const auto list = objects_;
    for (const Ref<SaveableObject>& r : list) {
        SaveableObject* o = r.get();
        if (!o) continue;
        // One failing object must not keep the rest from being saved.
        try {
            o->Save();
            o->_saved = true;
        } catch (const std::exception& e) {
            log::Warn("SaveObjects: {} did not save: {}", o->gameObject().name(), e.what());
        } catch (...) {
            log::Warn("SaveObjects: {} did not save", o->gameObject().name());
        }
    }
    // Set even when some object failed.
    saved_ = true;
}

}  // namespace sky

#pragma once
#include "core/GameObject.h"
#include "core/Ref.h"

namespace sky {

// The first component of an object that implements a part's interface, or nullptr.
// Parts built elsewhere are reached this way, so a scene without them reads as absent.
template <class I> I* PartOf(const GameObject* o) {
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (auto* p = dynamic_cast<I*>(c.get()); p && !c->isDestroying()) return p;
    return nullptr;
}
template <class I> I* PartOf(const Ref<GameObject>& o) { return PartOf<I>(o.get()); }
template <class I> I* PartOf(const Ref<Component>& c) { return c ? dynamic_cast<I*>(c.get()) : nullptr; }

}  // namespace sky

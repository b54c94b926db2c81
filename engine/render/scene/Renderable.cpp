/*
 * Keeps the list of enabled renderables and broadcasts OnVisible or OnHidden to the object's
 * components, but just when the visible state really changes, so repeated calls are silent.
 */
#include "render/scene/Renderable.h"

#include <algorithm>

#include "core/GameObject.h"

namespace sky {

void Renderable::OnEnable() { all_.push_back(this); }

void Renderable::OnDisable() {
    std::erase(all_, this);
    // A renderer switched off is no longer seen.
    SetVisible(false);
}

void Renderable::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    GameObject& o = gameObject();
    o.Broadcast([visible](Component& c) {
        if (visible) c.OnVisible();
        else c.OnHidden();
    });
}

}  // namespace sky

/*
 * Climbs from the object, its own groups included, through the nearest canvas object, and refuses
 * at the first enabled group that disallows interaction.
 */
#include "ui/CanvasGroup.h"

#include "core/GameObject.h"
#include "ui/Canvas.h"

namespace sky {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
        if (o->GetComponent<Canvas>()) break;
    }
    return true;
}

}  // namespace sky

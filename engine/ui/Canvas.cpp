/*
 * Flattens the object tree under a canvas into lists: nodes with parents first, plus their
 * graphics and other components, which a node addresses by start index and count. Layout clears
 * the lists and refills them through the recursive Visit, which passes rect, transform, fade,
 * gating and clip downwards. The lists hold raw pointers, so they describe the tree only as of the
 * last Layout. Sorted picks its canvases from the static list that OnEnable and OnDisable
 * maintain.
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/GameObject.h"
#include "ui/CanvasGroup.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"
#include "ui/UiGraphic.h"

namespace sky {

float Canvas::ScaleFactor(glm::vec2 screen) const {
    if (!scaleWithScreen || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float byWidth = std::log2(screen.x / referenceResolution.x), byHeight = std::log2(screen.y / referenceResolution.y);
    // With a 1280x720 reference, a 2560x720 screen gives logs 1 and 0; match 0.5 blends them to
    // 0.5, a factor of about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(match, 0.0f, 1.0f));
}

void Canvas::Layout(glm::vec2 screen) {
    scaleFactor_ = ScaleFactor(screen);
    nodes_.clear();
    graphics_.clear();
    behaviours_.clear();
    UiRect whole{{0.0f, 0.0f}, screen / scaleFactor_};
    glm::mat3 toScreen(glm::vec3(scaleFactor_, 0, 0), glm::vec3(0, scaleFactor_, 0), glm::vec3(0, 0, 1));
    // The canvas object itself covers the screen whatever its own RectTransform says.
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        rt->anchorMin = glm::vec2(0.0f);
        rt->anchorMax = glm::vec2(1.0f);
        rt->pivot = glm::vec2(0.0f);
        rt->anchoredPosition = glm::vec2(0.0f);
        rt->sizeDelta = glm::vec2(0.0f);
        rt->scale = glm::vec2(1.0f);
        rt->rotation = 0.0f;
    }
    Visit(gameObject(), whole, toScreen, UiNode{});
}

// The node is a copy carrying the parent's alpha, gating and clip, so changes made here reach
// descendants but not siblings. An inactive object drops its whole subtree.
void Canvas::Visit(GameObject& o, const UiRect& parentRect, const glm::mat3& parentToScreen, UiNode node) {
    if (!o.activeInHierarchy()) return;
    node.object = &o;
    node.rect = nullptr;
    node.firstGraphic = static_cast<std::uint32_t>(graphics_.size());
    node.graphicCount = 0;
    node.firstBehaviour = static_cast<std::uint32_t>(behaviours_.size());
    node.behaviourCount = 0;
    // One pass over the components: a layout runs twice a frame over every widget.
    RectTransform* rt = nullptr;
    Mask* mask = nullptr;
    for (const auto& owned : o.components()) {
        Component* c = owned.get();
        if (c->isDestroying()) continue;
        if (auto* g = dynamic_cast<UiGraphic*>(c)) {
            // Disabled graphics are listed too, so readers must test enabled() themselves, as
            // EventSystem::Hit does.
            graphics_.push_back(g);
        } else if (auto* t = dynamic_cast<RectTransform*>(c)) {
            if (!rt) rt = t;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            if (!group->enabled()) continue;
            // Multiplies onto the inherited value: a parent fade of 0.5 and a group of 0.5 give
            // 0.25.
            node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            node.interactable = node.interactable && group->interactable;
            node.blocksPointer = node.blocksPointer && group->blocksPointer;
        } else if (auto* m = dynamic_cast<Mask*>(c)) {
            if (!mask) mask = m;
        } else {
            behaviours_.push_back(c);
        }
    }
    UiRect rect = parentRect;
    glm::mat3 toScreen = parentToScreen;
    if (rt) {
        node.graphicCount = static_cast<std::uint32_t>(graphics_.size()) - node.firstGraphic;
        node.behaviourCount = static_cast<std::uint32_t>(behaviours_.size()) - node.firstBehaviour;
        rt->Layout(parentRect, parentToScreen);
        rect = rt->rect();
        toScreen = rt->localToScreen();
        node.rect = rt;
        nodes_.push_back(node);
    } else {
        // Without a RectTransform there is no node to own these entries, so they are taken back
        // off. The children are still visited, with the parent's rect and this object's group
        // settings.
        graphics_.resize(node.firstGraphic);
        behaviours_.resize(node.firstBehaviour);
    }
    if (node.rect) {
        // The node is already stored, so a mask clips its descendants and not its own graphics.
        // Nested masks intersect: 0..100 with 150..200 gives lo 150 and hi 100, and the negative
        // size is raised to zero.
        if (Mask* m = mask; m && m->enabled()) {
            UiRect box = node.rect->ScreenBounds();
            glm::vec2 lo = box.min, hi = box.max();
            if (node.clipped) {
                lo = glm::max(lo, node.clip.min);
                hi = glm::min(hi, node.clip.max());
            }
            node.clipped = true;
            node.clip = {lo, glm::max(hi - lo, glm::vec2(0.0f))};
        }
    }
    for (GameObject* child : o.children()) Visit(*child, rect, toScreen, node);
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> roots;
    for (Canvas* c : all_) {
        GameObject* up = c->gameObject().parent();
        bool nested = up && up->GetComponentInParent<Canvas>();
        if (!nested) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void Canvas::OnEnable() { all_.push_back(this); }
void Canvas::OnDisable() { std::erase(all_, this); }

}  // namespace sky

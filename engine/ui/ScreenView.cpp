#include "ui/ScreenView.h"

#include <algorithm>
#include <optional>

#include "core/GameObject.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/UiGraphic.h"

namespace sky {

namespace {

// Widgets are among the node's behaviours, so most nodes need no look at their components.
bool TakesPresses(const Canvas& canvas, const UiNode& n) {
    for (Component* c : canvas.behaviours(n))
        if (auto* s = dynamic_cast<Selectable*>(c); s && c->isActiveAndEnabled() && s->IsInteractable()) return true;
    return false;
}

bool HasSelectable(GameObject* o) {
    for (Component* c : o->GetComponents<Component>())
        if (dynamic_cast<Selectable*>(c)) return true;
    return false;
}

bool Below(GameObject* o, GameObject* ancestor) {
    for (GameObject* p = o->parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

std::string PathBelow(GameObject* o, GameObject* ancestor) {
    std::string path = o->name();
    for (GameObject* p = o->parent(); p && p != ancestor; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

GameObject* ScreenOf(GameObject* o, GameObject* canvas) {
    GameObject* at = o;
    while (at->parent() && at->parent() != canvas) at = at->parent();
    // Controls placed straight on the canvas belong to the canvas itself.
    return at->parent() == canvas && at != o ? at : canvas;
}

std::optional<UiRect> Intersect(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
    return UiRect{lo, hi - lo};
}

// What of the node shows on screen, or nothing when a mask or the screen's edge hides it all.
std::optional<UiRect> Showing(const UiNode& n, glm::vec2 screen) {
    std::optional<UiRect> r = Intersect(n.rect->ScreenBounds(), UiRect{{0.0f, 0.0f}, screen});
    if (r && n.clipped) r = Intersect(*r, n.clip);
    return r;
}

bool Draws(const Canvas& canvas, const UiNode& n) {
    if (n.alpha <= 0.0f) return false;
    for (UiGraphic* g : canvas.graphics(n)) {
        if (!g->enabled() || g->color.a * g->stateTint.a <= 0.0f) continue;
        auto* text = dynamic_cast<Text*>(g);
        if (!text || !text->text.empty()) return true;
    }
    return false;
}

bool TakesRays(const Canvas& canvas, const UiNode& n, glm::vec2 p) {
    if (!n.blocksPointer || (n.clipped && !n.clip.Contains(p)) || !n.rect->ContainsScreenPoint(p)) return false;
    for (UiGraphic* g : canvas.graphics(n))
        if (g->enabled() && g->raycastTarget) return true;
    return false;
}

// Whether a press at p lands on the control (node `at` of canvas `front[0]`, the canvases in
// front of it before): the front-most object there that takes pointers is the control or a part
// of it with no control of its own. Only what lies in front of the control is looked at.
bool Reaches(const std::vector<const Canvas*>& front, size_t at, glm::vec2 p) {
    const UiNode& control = front.front()->nodes()[at];
    for (size_t c = front.size(); c-- > 0;) {
        const std::vector<UiNode>& nodes = front[c]->nodes();
        const size_t first = c == 0 ? at + 1 : 0;
        for (size_t k = nodes.size(); k-- > first;) {
            if (!TakesRays(*front[c], nodes[k], p)) continue;
            GameObject* hit = nodes[k].object;
            while (hit && hit != control.object && !HasSelectable(hit)) hit = hit->parent();
            return hit == control.object;
        }
    }
    return TakesRays(*front.front(), control, p);
}

}  // namespace

bool ScreenView::Control::Shows(const std::string& part) const {
    return std::any_of(parts.begin(), parts.end(), [&](const std::string& p) {
        return p == part || (p.size() > part.size() && p.compare(0, part.size(), part) == 0 && p[part.size()] == '/');
    });
}

std::vector<ScreenView::Control> ScreenView::Controls(glm::vec2 screen) {
    const std::vector<Canvas*> canvases = Canvas::Sorted();
    std::vector<Control> out;
    std::vector<const Canvas*> front;  // this canvas, then those drawn over it
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const Canvas& canvas = **c;
        front.insert(front.begin(), &canvas);
        const std::vector<UiNode>& nodes = canvas.nodes();
        std::vector<Control> ofCanvas;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const UiNode& n = nodes[i];
            if (n.behaviourCount == 0 || !n.interactable || n.alpha <= 0.0f || !TakesPresses(canvas, n)) continue;
            std::optional<UiRect> shown = Showing(n, screen);
            if (!shown) continue;
            Control control;
            control.name = n.object->name();
            control.screen = ScreenOf(n.object, &canvas.gameObject())->name();
            control.rect = *shown;
            bool drawn = Draws(canvas, n);
            // Descendants follow their control in the node list.
            for (size_t j = i + 1; j < nodes.size() && Below(nodes[j].object, n.object); ++j) {
                const UiNode& d = nodes[j];
                if (!Draws(canvas, d) || !Showing(d, screen)) continue;
                drawn = true;
                control.parts.push_back(PathBelow(d.object, n.object));
                for (UiGraphic* g : canvas.graphics(d))
                    if (auto* text = dynamic_cast<Text*>(g); text && text->enabled() && !text->text.empty())
                        control.texts.push_back(text->text);
            }
            if (!drawn) continue;
            // The first of a few points across what shows where a press reaches this control:
            // the centre, then a grid, so a control half under a popup still counts.
            bool reached = false;
            const float fractions[] = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f};
            for (float fy : fractions) {
                for (float fx : fractions) {
                    const glm::vec2 p = shown->min + shown->size * glm::vec2(fx, fy);
                    if (!n.rect->ContainsScreenPoint(p)) continue;
                    if (Reaches(front, i, p)) {
                        control.point = p;
                        reached = true;
                        break;
                    }
                }
                if (reached) break;
            }
            if (reached) ofCanvas.push_back(std::move(control));
        }
        // Within a canvas the later nodes draw on top.
        out.insert(out.end(), std::make_move_iterator(ofCanvas.rbegin()), std::make_move_iterator(ofCanvas.rend()));
    }
    return out;
}

}  // namespace sky

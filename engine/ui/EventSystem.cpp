/*
 * Turns touches, the mouse and navigation keys into calls on UI components, using the nodes of the
 * last canvas layout. For a touch, Process runs Hit, Hover, then Down or Move, and Up at the end;
 * Hover must precede Down, which picks its targets from the handlers left in Pointer::over. Those
 * handlers are held as Ref between frames and pass through AsHandler again when used, so one
 * disabled meanwhile gets no call. Focus is separate state in selected_, which Navigate and Submit
 * check against a freshly built candidate list.
 */
#include "ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "core/GameObject.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/PointerHandler.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/UiGraphic.h"

namespace sky {

namespace {

PointerHandler* AsHandler(Component* c) {
    return c && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// Handlers from the object up to the root, nearest first.
std::vector<Ref<Component>> Chain(GameObject* hit) {
    std::vector<Ref<Component>> out;
    for (GameObject* o = hit; o; o = o->parent())
        for (Component* c : o->GetComponents<Component>())
            if (AsHandler(c)) out.emplace_back(c);
    return out;
}

Selectable* SelectableOf(GameObject* o) {
    if (!o || !o->activeInHierarchy()) return nullptr;
    for (Component* c : o->GetComponents<Component>())
        if (auto* s = dynamic_cast<Selectable*>(c); s && c->isActiveAndEnabled() && s->IsInteractable()) return s;
    return nullptr;
}

struct Candidate {
    GameObject* object;
    glm::vec2 center;
};

// The canvas's child that holds o: one screen or popup of a layer. Controls placed straight on
// the canvas share the canvas itself.
GameObject* LayerOf(GameObject* o, GameObject* canvas) {
    GameObject* at = o;
    while (at && at->parent() && at->parent() != canvas) at = at->parent();
    // For canvas > popup > row > button the loop climbs to popup. For a direct child of the canvas
    // it does not move, and the canvas stands in as the layer.
    return at == o ? canvas : at;
}

// Selectables of the front-most canvas that has any, in drawing order, and there only those of
// the front-most child that has any, so a popup keeps the focus from the screens beneath it.
std::vector<Candidate> Candidates() {
    std::vector<Canvas*> canvases = Canvas::Sorted();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Candidate> out;
        GameObject* root = &(*c)->gameObject();
        GameObject* front = nullptr;
        for (const UiNode& n : (*c)->nodes())
            if (n.interactable && SelectableOf(n.object)) {
                out.push_back({n.object, n.rect->ScreenBounds().center()});
                // Overwritten on each match, so it ends as the layer of the last selectable in
                // drawing order; the erase below drops the other layers.
                front = LayerOf(n.object, root);
            }
        if (out.empty()) continue;
        std::erase_if(out, [&](const Candidate& k) { return LayerOf(k.object, root) != front; });
        return out;
    }
    return {};
}

}  // namespace

void EventSystem::Reset() {
    pointers_.clear();
    mouse_ = Pointer{};
    mouseIn_ = false;
    Select(nullptr);
}

void EventSystem::Select(GameObject* object) {
    // Unfocuses the old object's Selectables without asking whether they are still usable, since
    // it may have been disabled while it held the focus.
    if (GameObject* o = selected_.get())
        for (Component* c : o->GetComponents<Component>())
            if (auto* s = dynamic_cast<Selectable*>(c)) s->SetFocused(false);
    selected_ = Ref<GameObject>(object);
    if (Selectable* s = SelectableOf(object)) s->SetFocused(true);
}

bool EventSystem::Navigate(MoveDirection dir) {
    std::vector<Candidate> all = Candidates();
    auto from = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.object == selected_.get(); });
    // Reached with no focus, but also when the focused object was disabled or lies beneath a
    // popup. The focus then goes to the first candidate and dir is ignored.
    if (from == all.end()) {
        if (all.empty()) return false;
        Select(all.front().object);
        return true;
    }
    GameObject* next = nullptr;
    auto* nav = from->object->GetComponent<Navigation>();
    NavigationMode mode = nav && nav->enabled() ? nav->mode : NavigationMode::Automatic;
    if (mode == NavigationMode::None) return false;
    if (mode == NavigationMode::Explicit) {
        next = nav->Neighbour(dir);
        // An explicit neighbour need not be among the candidates; it only has to be usable, and a
        // null one fails here too.
        if (!SelectableOf(next)) return false;
    } else {
        const glm::vec2 axis = dir == MoveDirection::Up ? glm::vec2(0, 1) : dir == MoveDirection::Down ? glm::vec2(0, -1)
                              : dir == MoveDirection::Left ? glm::vec2(-1, 0) : glm::vec2(1, 0);
        // Nearest ahead, a sideways offset counting double so the move stays in its row or column.
        float best = 1e30f;
        for (const Candidate& c : all) {
            glm::vec2 d = c.center - from->center;
            float along = glm::dot(d, axis);
            // Controls whose centres are level to within half a pixel do not count as ahead.
            if (c.object == from->object || along <= 0.5f) continue;
            float side = std::abs(glm::dot(d, glm::vec2(-axis.y, axis.x)));
            // Moving right, a control 100 ahead and level scores 100, while one 60 ahead and 30
            // aside scores 120, so the farther one wins.
            float score = along + 2.0f * side;
            if (score < best) {
                best = score;
                next = c.object;
            }
        }
        if (!next) return false;
    }
    Select(next);
    return true;
}

bool EventSystem::Submit() {
    Selectable* s = SelectableOf(selected_.get());
    std::vector<Candidate> all = Candidates();
    // A focus left beneath a popup must not press what the popup covers.
    const bool reachable =
        s && std::any_of(all.begin(), all.end(), [&](const Candidate& c) { return c.object == selected_.get(); });
    if (!reachable) {
        // The first press of a pad or key with nothing in focus shows where the focus is.
        if (all.empty()) return false;
        Select(all.front().object);
        return true;
    }
    s->Submit();
    return true;
}

GameObject* EventSystem::Hit(const std::vector<Canvas*>& backToFront, glm::vec2 screen) {
    for (auto canvas = backToFront.rbegin(); canvas != backToFront.rend(); ++canvas) {
        const auto& nodes = (*canvas)->nodes();
        // Nodes are stored parents first, so walking backwards tests a child before its parent. A
        // node without an enabled raycast-target graphic lets the point through to what lies
        // behind.
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (!n->blocksPointer || (n->clipped && !n->clip.Contains(screen)) || !n->rect->ContainsScreenPoint(screen)) continue;
            for (UiGraphic* g : (*canvas)->graphics(*n))
                if (g->enabled() && g->raycastTarget) return n->object;
        }
    }
    return nullptr;
}

void EventSystem::Process(const std::vector<Canvas*>& backToFront, glm::vec2 screen) {
    // On a screen 1440 pixels high this is 10 * 1440 / 720 = 20 pixels.
    const float threshold = kDragThreshold * screen.y / kReferenceHeight;
    std::set<int> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        seen.insert(t.fingerId);
        // The id is still tracked, so its earlier press never ended. Ending it first gives the old
        // target its release and makes this touch count as fresh.
        if (t.phase == TouchPhase::Began && pointers_.contains(t.fingerId)) End(pointers_[t.fingerId]);  // pressed again
        bool fresh = !pointers_.contains(t.fingerId);
        Pointer& p = pointers_[t.fingerId];
        p.event.pointerId = t.fingerId;
        // Must be read before position is overwritten; a fresh pointer has no earlier position to
        // subtract.
        p.event.delta = fresh ? glm::vec2(0.0f) : t.position - p.event.position;
        p.event.position = t.position;
        GameObject* hit = Hit(backToFront, t.position);
        p.event.hit = hit;
        p.hit = hit;
        Hover(p, hit);
        if (fresh) Down(p);
        else Move(p, threshold);
        // Not an alternative to Down: a tap that begins and ends within one frame runs Down and
        // then Up, and can still click.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (t.phase == TouchPhase::Canceled) p.hit = nullptr;  // no click
            Up(p);
            Hover(p, nullptr);
            pointers_.erase(t.fingerId);
        }
    }
    Mouse(backToFront);
    if (Input::GetKeyDown("Up")) Navigate(MoveDirection::Up);
    if (Input::GetKeyDown("Down")) Navigate(MoveDirection::Down);
    if (Input::GetKeyDown("Left")) Navigate(MoveDirection::Left);
    if (Input::GetKeyDown("Right")) Navigate(MoveDirection::Right);
    if (Input::GetKeyDown("Return")) Submit();
    // A pointer that vanished without ending (a level change, a lost window) ends unclicked.
    std::vector<int> gone;
    // Ids are gathered first because End erases from pointers_, which would invalidate this loop's
    // iterator.
    for (auto& [id, p] : pointers_)
        if (!seen.contains(id)) gone.push_back(id);
    for (int id : gone) End(pointers_[id]);
}

void EventSystem::Mouse(const std::vector<Canvas*>& backToFront) {
    mouse_.event.pointerId = PointerEvent::kMouse;
    if (!Input::mousePresent()) {
        if (mouseIn_) Hover(mouse_, nullptr);
        mouse_.hit = nullptr;
        mouseIn_ = false;
        return;
    }
    const glm::vec2 at = Input::mousePosition();
    mouse_.event.delta = mouseIn_ ? at - mouse_.event.position : glm::vec2(0.0f);
    mouse_.event.position = at;
    mouseIn_ = true;
    GameObject* hit = Hit(backToFront, at);
    mouse_.event.hit = hit;
    mouse_.hit = hit;
    Hover(mouse_, hit);
    mouse_.event.scrollDelta = Input::mouseScrollDelta();
    if (mouse_.event.scrollDelta == glm::vec2(0.0f)) return;
    // The list runs nearest first, so the innermost handler that wants the wheel takes it and
    // outer ones get nothing.
    for (auto& r : mouse_.over)
        if (PointerHandler* h = AsHandler(r.get()); h && h->WantsScroll()) {
            h->OnScroll(mouse_.event);
            break;
        }
}

// The hit is cleared before Up so that Up finds nothing under the pointer and sends no click. For
// a touch, p refers into pointers_ and is dangling after the erase.
void EventSystem::End(Pointer& p) {
    p.hit = nullptr;
    p.event.hit = nullptr;
    Up(p);
    Hover(p, nullptr);
    pointers_.erase(p.event.pointerId);
}

GameObject* EventSystem::ObjectUnderPointer(int pointerId) const {
    if (pointerId == PointerEvent::kMouse) return mouseIn_ ? mouse_.hit.get() : nullptr;
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.hit.get();
}

// Compares the old and new handler chains. Handlers in both hear nothing, so sliding from a button
// onto its child label sends the button no exit. A null hit gives an empty chain, which exits
// whatever was hovered.
void EventSystem::Hover(Pointer& p, GameObject* hit) {
    std::vector<Ref<Component>> now = Chain(hit);
    std::vector<Ref<Component>> before = std::move(p.over);
    p.over = now;
    for (auto& r : before)
        if (std::find(now.begin(), now.end(), r) == now.end())
            if (PointerHandler* h = AsHandler(r.get())) h->OnPointerExit(p.event);
    for (auto& r : now)
        if (std::find(before.begin(), before.end(), r) == before.end())
            if (PointerHandler* h = AsHandler(r.get())) h->OnPointerEnter(p.event);
}

void EventSystem::Down(Pointer& p) {
    p.event.pressPosition = p.event.position;
    p.event.dragging = false;
    // The press goes to the nearest handler, the drag to the nearest one that wants drags. They
    // can differ: a button inside a scroll view is pressed while the view is what drags.
    p.pressed = p.over.empty() ? Ref<Component>() : p.over.front();
    p.dragged = nullptr;
    // Drags start from what was pressed, wherever the pointer has gone since.
    for (auto& r : p.over)
        if (PointerHandler* h = AsHandler(r.get()); h && h->WantsDrag()) {
            p.dragged = r;
            break;
        }
    if (PointerHandler* h = AsHandler(p.pressed.get())) {
        h->OnPointerDown(p.event);
        // Claimed only when a handler took the press, so a touch on a graphic with no handler
        // above it is not claimed here.
        if (p.event.pointerId != PointerEvent::kMouse) Input::ClaimTouch(p.event.pointerId);
    }
}

void EventSystem::Move(Pointer& p, float threshold) {
    // Once set, dragging holds until Up, so returning to within the threshold does not end the
    // drag.
    if (!p.event.dragging && p.dragged && glm::distance(p.event.position, p.event.pressPosition) >= threshold) {
        p.event.dragging = true;
        if (PointerHandler* h = AsHandler(p.dragged.get())) h->OnBeginDrag(p.event);
    }
    if (p.event.dragging && p.event.delta != glm::vec2(0.0f))
        if (PointerHandler* h = AsHandler(p.dragged.get())) h->OnDrag(p.event);
}

void EventSystem::Up(Pointer& p) {
    if (p.event.dragging)
        if (PointerHandler* h = AsHandler(p.dragged.get())) h->OnEndDrag(p.event);
    PointerHandler* pressed = AsHandler(p.pressed.get());
    if (pressed) pressed->OnPointerUp(p.event);
    // Rebuilt from p.hit instead of reusing p.over, because a cancelled touch clears hit while
    // over still lists the hovered handlers. A click needs the same nearest handler at release as
    // at press.
    std::vector<Ref<Component>> under = Chain(p.hit.get());
    if (pressed && !p.event.dragging && !under.empty() && under.front() == p.pressed) pressed->OnPointerClick(p.event);
    p.pressed = nullptr;
    p.dragged = nullptr;
    p.event.dragging = false;
}

}  // namespace sky

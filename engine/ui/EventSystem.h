#pragma once
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "core/Ref.h"
#include "ui/Navigation.h"
#include "ui/PointerEvent.h"

namespace sky {

class Canvas;
class Component;
class GameObject;
class Selectable;

// Turns the frame's touches (the mouse is finger 0 while pressed) into pointer events on the
// laid-out canvases: hit-tested front to back, passing through groups that do not block the
// pointer. The mouse also hovers, pressed or not, as pointer PointerEvent::kMouse: it enters
// and leaves what it is over and sends its wheel there. Works on unscaled input only, so it
// keeps running while the game is paused.
class EventSystem {
public:
    // Movement in pixels before a press becomes a drag, scaled with the screen's height.
    static constexpr float kDragThreshold = 10.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // The front-most object under the point that takes pointers, or nullptr.
    static GameObject* Hit(const std::vector<Canvas*>& backToFront, glm::vec2 screen);

    // Feeds this frame's touches through the canvases (already laid out, back to front).
    void Process(const std::vector<Canvas*>& backToFront, glm::vec2 screen);
    // What a pointer is over now (PointerEvent::kMouse for the hovering mouse), or nullptr.
    GameObject* ObjectUnderPointer(int pointerId) const;
    void Reset();

    // Keyboard and gamepad focus. The arrow keys and Return drive it from Process; the game
    // maps its own buttons onto Navigate and Submit. Focus stays within the front-most canvas
    // that has a selectable, so a popup keeps it.
    GameObject* selected() const { return selected_.get(); }
    void Select(GameObject* object);
    // Moves the focus; with none yet, focuses the first selectable. False when it cannot move.
    bool Navigate(MoveDirection dir);
    // Submits the focused selectable; with none, or one a popup now covers, focuses the first one
    // instead. False when there is none.
    bool Submit();

private:
    struct Pointer {
        PointerEvent event;
        Ref<Component> pressed, dragged;
        std::vector<Ref<Component>> over;  // handlers at and above the hit object
        Ref<GameObject> hit;
    };
    void Hover(Pointer& p, GameObject* hit);
    void Down(Pointer& p);
    void Move(Pointer& p, float threshold);
    void Up(Pointer& p);
    // Ends a pointer without a click and forgets it.
    void End(Pointer& p);

    void Mouse(const std::vector<Canvas*>& backToFront);

    std::map<int, Pointer> pointers_;
    Pointer mouse_;
    bool mouseIn_ = false;
    Ref<GameObject> selected_;
};

}  // namespace sky
